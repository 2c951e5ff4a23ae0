#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Folds raw access to private classes (zvl_d_Class, d_func(), q_ptr) into Q_D/Q_Q.

    python3 tools/fold_private_access.py FILE.cpp...
    python3 tools/fold_private_access.py --report FILE...

Rewrites each member function whose body reaches its own private class
another way (zvl_d_Class-> and .get(), an unqualified d_func(), a local
`ClassPrivate *d = d_func();`, q_ptr-> in a private class): one Q_D (Q_D(const
...) in a const function) or Q_Q at the top, d->/q-> below. One-line
functions stay on one line. A lambda reaching the private part takes its own
Q_D when the function around it does not; when it does, the lambda captures
d (or uses it through a default & capture). Bodies with a local named d or q
of their own, or a Q_D already, are left alone, as are the constructor lists
that set the pointer and another object's d_func(), which is how Qt reaches
a private part that is not its own.

--report lists what is left, by kind, without rewriting.

Two cases no longer compile afterwards and are mended by hand: a private
class without a Q_DECLARE_PUBLIC, its own or a base's (Q_Q needs one), and a const
function that changes its private part (a getter that makes something on
first use), which takes it with a const_cast of d_func() and says why. Build
and review the result: it is a text rewrite, not a parser."""
import glob, json, os, re, sys


def skip_literal(s, j):
    """Index after the comment or literal starting at s[j], or j."""
    n = len(s)
    if s.startswith('//', j):
        k = s.find('\n', j)
        return n if k < 0 else k
    if s.startswith('/*', j):
        k = s.find('*/', j)
        return n if k < 0 else k + 2
    c = s[j]
    if c in '"\'':
        if c == "'" and j > 0 and (s[j - 1].isalnum()):  # digit separator
            return j
        k = j + 1
        while k < n and s[k] != c:
            if s[k] == '\\':
                k += 1
            k += 1
        return k + 1
    return j


def find_close(s, i):
    """s[i] == '{': index of the matching '}', or -1."""
    depth = 0
    j, n = i, len(s)
    while j < n:
        k = skip_literal(s, j)
        if k != j:
            j = k
            continue
        c = s[j]
        if c == '{':
            depth += 1
        elif c == '}':
            depth -= 1
            if depth == 0:
                return j
        j += 1
    return -1


FUNC = re.compile(
    r'^(?P<sig>[^\n;{}#]*?\b(?P<cls>[A-Z]\w*)::(?P<name>~?\w+)\s*\((?P<args>[^;{}]*?)\)[ \t]*'
    r'(?P<const>const)?[ \t]*(?:override|final|noexcept)?[ \t]*)(?P<nl>\n)?\{', re.M)
LAMBDA = re.compile(r'\[(?P<cap>[^\[\]]*)\]\s*(\([^()]*(\([^()]*\)[^()]*)*\))?\s*(mutable\s*)?(->\s*[\w:<>*& ]+)?\s*\{')


PUBLIC = set()  # classes whose private class declares its Q_DECLARE_PUBLIC
BASES = {}  # private class -> the private class it derives from


def collect_public(paths):
    """Q_DECLARE_PUBLIC and private-class bases of every library: a private
    class may derive from one in a lower library (a style's from the base
    library's common style)."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    table = json.load(open(os.path.join(root, 'cmake', 'libraries.json')))
    for row in table['libraries']:
        top = os.path.join(root, row['folder'])
        for q in glob.glob(top + '/**/*.h', recursive=True) + glob.glob(top + '/**/*.cpp', recursive=True):
            text = open(q, errors='replace').read()
            PUBLIC.update(re.findall(r'\bQ_DECLARE_PUBLIC\((\w+)\)', text))
            BASES.update(re.findall(r'^(?:class|struct)\s+(?:\w+_EXPORT\s+)?(\w+Private)\s*(?:final\s*)?:'
                                    r'\s*public\s+(\w+Private)\b', text, re.MULTILINE))


def declared_public(cls):
    """The public class whose Q_DECLARE_PUBLIC the private class cls sees: its
    own, else the nearest base's (a derived private class without one of its
    own reaches its object as the base class, with no downcast; the base
    declares it in a public section, or the build says so)."""
    seen = set()
    while cls and cls not in seen:
        seen.add(cls)
        pub = cls[:-len('Private')] if cls.endswith('Private') else None
        if pub in PUBLIC:
            return pub
        cls = BASES.get(cls)
    return None


class Access:
    def __init__(self, cls, const):
        self.cls = cls
        self.const = const
        # Q_Q needs a Q_DECLARE_PUBLIC, the private class's own or a base's
        self.pub = declared_public(cls)
        self.private = self.pub is not None

    def own_d(self, text):
        c = self.cls
        return bool(re.search(r'\bzvl_d_%s\b' % c, text) or re.search(r'(?<![\w.>:])d_func\(\)', text)
                    or re.search(r'(?<![\w.>:])%s::d_func\(\)' % c, text))

    def own_q(self, text):
        return self.private and bool(re.search(r'(?<![\w.>])q_ptr\b', text))

    def local_rx(self):
        c = self.cls
        return (r'[ \t]*(?:const\s+)?(?:auto|%sPrivate)\s*\*\s*(?:const\s+)?d\s*=\s*'
                r'(?:zvl_d_%s\.get\(\)|d_func\(\)|%s::d_func\(\));[ \t]*\n?' % (c, c, c))

    def fold_d(self, text):
        c = self.cls
        text = re.sub(r'\bzvl_d_%s\.get\(\)' % c, 'd', text)
        text = re.sub(r'\bzvl_d_%s\b' % c, 'd', text)
        text = re.sub(r'(?<![\w.>:])(?:%s::)?d_func\(\)' % c, 'd', text)
        return text

    def fold_q(self, text):
        return re.sub(r'(?<![\w.>])q_ptr\b', 'q', text)

    def decl_d(self):
        return 'Q_D(%s%s);' % ('const ' if self.const else '', self.cls)

    def decl_q(self):
        return 'Q_Q(%s%s);' % ('const ' if self.const else '', self.pub)


def has_local(text, name):
    stripped = text.replace('d_func', '').replace('zvl_d_', '').replace('q_ptr', '')
    if re.search(r'\bQ_%s\(' % name.upper(), text):
        return True
    return bool(re.search(r'(?<![\w.>:])%s(?!\w)' % name, stripped))


def split_lambdas(body):
    """Top-level lambdas of body: list of (intro_start, cap_start, cap_end, brace, close)."""
    out = []
    j = 0
    while True:
        m = LAMBDA.search(body, j)
        if not m:
            return out
        brace = m.end() - 1
        close = find_close(body, brace)
        if close < 0:
            return out
        out.append((m.start(), m.start('cap'), m.end('cap'), brace, close))
        j = close + 1


def insert_at_top(body, decls, oneline):
    if not decls:
        return body
    if oneline:
        return ' ' + ' '.join(decls) + (body if body.startswith(' ') else ' ' + body)
    ind = re.match(r'\n([ \t]*)', body)
    ind = ind.group(1) if ind and ind.group(1) else '    '
    return '\n' + '\n'.join(ind + p for p in decls) + body


def fold_scope(body, acc, oneline, stats, args=''):
    """Folds one function body. Returns the new body or None when left alone."""
    if re.search(r'\bzvl_d_%s\s*(\.reset\(|=[^=])' % acc.cls, body) or re.search(r'(?<![\w.>])q_ptr\s*=[^=]', body):
        return None  # the function sets the pointer
    if re.search(r'\b[dq]\b', args):
        stats['skip_d'] += 1
        return None  # a parameter has the name
    # a local made from the pointer becomes the Q_D itself
    local = re.search(acc.local_rx(), body)
    if local:
        body = body[:local.start()] + body[local.end():]
    # a Q_D at the top already: the raw uses below join it
    top_d = re.match(r'\s*Q_D\((const )?%s\);' % acc.cls, body)
    top_q = acc.private and re.match(r'\s*(Q_D\([^)]*\);\s*)?Q_Q\((const )?%s\);' % acc.pub, body)
    lambdas = split_lambdas(body)
    outer = body
    for (a, cs, ce, b, c) in reversed(lambdas):
        outer = outer[:b + 1] + outer[c:]
    use_d = acc.own_d(outer) or bool(local)
    use_q = acc.own_q(outer)
    lam_d = [acc.own_d(body[b + 1:c]) for (a, cs, ce, b, c) in lambdas]
    lam_q = [acc.own_q(body[b + 1:c]) for (a, cs, ce, b, c) in lambdas]
    if not (use_d or use_q or any(lam_d) or any(lam_q)):
        return None
    want_d = use_d or any(ld for ld, l in zip(lam_d, lambdas) if body[l[1]:l[2]].strip().startswith('&'))
    want_q = use_q or any(lq for lq, l in zip(lam_q, lambdas) if body[l[1]:l[2]].strip().startswith('&'))
    want_d = want_d or bool(top_d)
    want_q = want_q or bool(top_q)
    if top_d or top_q:
        if (use_d or any(lam_d)) and not top_d or (use_q or any(lam_q)) and not top_q:
            return None
        local = local or bool(top_d)
    if (use_d or any(lam_d)) and not local and has_local(body, 'd'):
        stats['skip_d'] += 1
        return None
    if (use_q or any(lam_q)) and not top_q and has_local(body, 'q'):
        stats['skip_q'] += 1
        return None
    # lambdas first, from the back so the offsets hold
    new = body
    for (a, cs, ce, b, c), ld, lq in reversed(list(zip(lambdas, lam_d, lam_q))):
        if not (ld or lq):
            continue
        cap = body[cs:ce]
        lbody = body[b + 1:c]
        decls = []
        if ld:
            lbody = acc.fold_d(lbody)
        if lq:
            lbody = acc.fold_q(lbody)
        caps = [x.strip() for x in cap.split(',') if x.strip()]
        default_ref = caps[:1] == ['&']
        extra = []
        for need, outer_has, name, decl in ((ld, want_d, 'd', acc.decl_d), (lq, want_q, 'q', acc.decl_q)):
            if not need:
                continue
            if outer_has:
                if not default_ref:
                    extra.append(name)
            else:
                decls.append(decl())
        if extra:
            cap = ', '.join(caps + extra)
        lone = '\n' not in lbody
        if decls:
            lbody = insert_at_top(lbody, decls, lone)
        new = new[:cs] + cap + new[ce:b + 1] + lbody + new[c:]
    # then the function's own statements outside the lambdas
    pieces = []
    last = 0
    for (a, cs, ce, b, c) in split_lambdas(new):
        pieces.append((last, a, True))
        pieces.append((a, c, False))
        last = c
    pieces.append((last, len(new), True))
    out = []
    for s0, s1, fold in pieces:
        part = new[s0:s1]
        if fold:
            if want_d:
                part = acc.fold_d(part)
            if want_q:
                part = acc.fold_q(part)
        out.append(part)
    new = ''.join(out)
    decls = []
    if want_d and not top_d:
        decls.append(acc.decl_d())
    if want_q and not top_q:
        decls.append(acc.decl_q())
    new = insert_at_top(new, decls, oneline)
    return new


def process(path, stats):
    s = open(path).read()
    out = []
    pos = 0
    changed = False
    for m in FUNC.finditer(s):
        if m.start() < pos:
            continue
        if 'static ' in m.group('sig') or m.group('sig').lstrip().startswith(('return', 'else', 'if ')):
            continue
        brace = m.end() - 1
        end = find_close(s, brace)
        if end < 0:
            continue
        body = s[brace + 1:end]
        oneline = m.group('nl') is None and '\n' not in body
        if m.group('nl') is None and not oneline:
            continue
        acc = Access(m.group('cls'), bool(m.group('const')))
        new = fold_scope(body, acc, oneline, stats, m.group('args'))
        if new is None:
            continue
        out.append(s[pos:brace + 1])
        out.append(new)
        pos = end
        changed = True
        stats['funcs'] += 1
    if changed:
        out.append(s[pos:])
        open(path, 'w').write(''.join(out))


def report(paths):
    kinds = {'own d_func()': r'(?<![\w.>:])d_func\(\)(?!\s*(const\s*)?[{;])',
             'Class::d_func()': r'\w::d_func\(\)',
             "another's d_func()": r'(->|\.)d_func\(\)',
             'zvl_d_ member': r'\bzvl_d_\w+(?!\w|\s*\()',
             'q_ptr->': r'\bq_ptr\s*->'}
    for p in paths:
        for i, line in enumerate(open(p, errors='replace'), 1):
            if 'ZVL_DECLARE' in line or 'Q_DECLARE' in line:
                continue
            for k, rx in kinds.items():
                if re.search(rx, line):
                    print('%s:%d: [%s] %s' % (p, i, k, line.strip()))


if __name__ == '__main__':
    args = sys.argv[1:]
    if args[:1] == ['--report']:
        report(args[1:])
        sys.exit(0)
    stats = {'funcs': 0, 'skip_d': 0, 'skip_q': 0}
    collect_public(args)
    for p in args:
        process(p, stats)
    print(stats)
