// SPDX-License-Identifier: MIT
// Carries the precompiled Qt headers that tests, examples and benchmarks
// reuse; it is an executable so that the headers are built with the same
// position-independent settings as the programs that use them.
int main()
{
    return 0;
}
