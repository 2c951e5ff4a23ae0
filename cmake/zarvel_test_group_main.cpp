// SPDX-License-Identifier: MIT
// main() of a grouped test program: runs the one registered Qt Test class
// its first argument names, with the rest of the arguments, as the class's own
// program would have run.
#include <zarveltestgroup.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
struct TestClass
{
    const char *name;
    ZarvelTestFunction run;
};

// Filled by the classes' static registrations, before main().
std::vector<TestClass> &testClasses()
{
    static std::vector<TestClass> classes;
    return classes;
}
} // namespace

ZarvelTestRegistration::ZarvelTestRegistration(const char *name, ZarvelTestFunction run)
{
    testClasses().push_back({name, run});
}

int main(int argc, char *argv[])
{
    const TestClass *chosen = nullptr;
    if (argc >= 2) {
        for (const TestClass &test : testClasses()) {
            if (std::strcmp(test.name, argv[1]) == 0)
                chosen = &test;
        }
    }
    if (!chosen) {
        std::fprintf(stderr, "usage: %s TESTCLASS [Qt Test arguments]\ntest classes:\n", argv[0]);
        for (const TestClass &test : testClasses())
            std::fprintf(stderr, "  %s\n", test.name);
        return 2;
    }
    // The class's arguments, as if the program were the class's alone.
    std::vector<char *> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return chosen->run(argc - 1, arguments.data());
}
