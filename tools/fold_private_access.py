#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Folds raw access to private classes (zvl_d_Class->, d_func()->, q_ptr->) into Q_D/Q_Q.

    python3 tools/fold_private_access.py FILE.cpp...

Rewrites each member function whose body reaches its own private class that
way: one Q_D (Q_D(const ...) in a const function) or Q_Q at the top, d->/q->
below. Bodies holding a lambda, a local named d or q, or a Q_D already are
left alone. Two cases no longer compile afterwards and are mended by hand:
a private class without a Q_DECLARE_PUBLIC of its own (Q_Q needs one), and a
const function that changes its private part (a getter that makes something
on first use), which takes it with a const_cast of d_func() and says why.
Build and review the result: it is a text rewrite, not a parser."""
import re, sys

def find_body_end(s, i):
    # s[i] == '{'
    depth = 0
    j = i
    n = len(s)
    while j < n:
        c = s[j]
        if c == '/' and s.startswith('//', j):
            j = s.find('\n', j); j = n if j < 0 else j; continue
        if c == '/' and s.startswith('/*', j):
            j = s.find('*/', j) + 2; continue
        if c == '"' or c == "'":
            q = c; j += 1
            while j < n and s[j] != q:
                if s[j] == '\\': j += 1
                j += 1
            j += 1; continue
        if c == '{': depth += 1
        elif c == '}':
            depth -= 1
            if depth == 0: return j
        j += 1
    return -1

FUNC = re.compile(r'^(?P<sig>[^\n;{}#]*?\b(?P<cls>[A-Z]\w*)::(?P<name>~?\w+)\s*\((?P<args>[^;{}]*?)\)\s*(?P<const>const)?\s*(?:override|final|noexcept)?\s*)\n\{', re.M)

def process(path, stats):
    s = open(path).read()
    out = []
    pos = 0
    changed = False
    for m in FUNC.finditer(s):
        if m.start() < pos: continue
        cls = m.group('cls'); const = bool(m.group('const'))
        brace = m.end() - 1
        end = find_body_end(s, brace)
        if end < 0: continue
        body = s[brace+1:end]
        new = body
        is_private = cls.endswith('Private')
        uses_d = ('zvl_d_%s->' % cls) in body or 'd_func()->' in body
        uses_q = is_private and 'q_ptr->' in body
        if not (uses_d or uses_q):
            continue
        # skip unsafe bodies
        if re.search(r'\[[^\]]*\]\s*(\([^)]*\))?\s*(mutable\s*)?(->\s*[\w:<>*& ]+)?\s*\{', body):
            stats['skip_lambda'] += 1; continue
        if 'static ' in m.group('sig'):
            continue
        pre = []
        if uses_d and not is_private:
            if re.search(r'\bQ_D\(', body) or re.search(r'\b(auto|\w+Private)\s*\*\s*d\b', body) or re.search(r'[^\w>.]d\s*=', body):
                stats['skip_d'] += 1; continue
            if re.search(r'(?<![\w.>])d(?![\w])', body.replace('d_func()','').replace('zvl_d_','')):
                stats['skip_dname'] += 1; continue
            # d_func()-> only if d_func is this class's own (unqualified use)
            new = new.replace('zvl_d_%s->' % cls, 'd->')
            new = re.sub(r'(?<![\w.>:])d_func\(\)->', 'd->', new)
            pre.append('Q_D(%s%s);' % ('const ' if const else '', cls))
        if uses_q:
            pub = cls[:-len('Private')]
            if re.search(r'\bQ_Q\(', body) or re.search(r'(?<![\w.>])q(?![\w])', body.replace('q_ptr','')):
                stats['skip_q'] += 1
            else:
                new = new.replace('q_ptr->', 'q->')
                pre.append('Q_Q(%s%s);' % ('const ' if const else '', pub))
        if new == body: continue
        # indentation of first statement
        ind = '    '
        out.append(s[pos:brace+1])
        out.append('\n' + '\n'.join(ind + p for p in pre) + new)
        pos = end
        changed = True
        stats['funcs'] += 1
    out.append(s[pos:])
    if changed:
        open(path, 'w').write(''.join(out))

if __name__ == '__main__':
    stats = {'funcs':0,'skip_lambda':0,'skip_d':0,'skip_dname':0,'skip_q':0}
    for p in sys.argv[1:]:
        process(p, stats)
    print(stats)
