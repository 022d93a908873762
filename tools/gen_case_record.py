#!/usr/bin/env python3
"""Generates src/session/case_record_layout.h from tools/case_record.layout.

Usage: python3 tools/gen_case_record.py [--check] [layout-file] [output-header]
(defaults relative to the repository root).  Run it after every change of the
layout file and commit the regenerated header with it; --check only
compares the header with what the layout file gives (the test suite runs it).

The header holds one struct per record (and one per block type) whose members
sit exactly at the words of the layout file, accessor functions for every
second name, and a static_assert on the offset and size of every name.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TYPES = {'I': 'std::int32_t', 'L': 'std::int32_t', 'R': 'float', 'W': 'std::int32_t'}
GENERIC = {'words', 'word', 'set_word', 'real', 'set_real', 'kWords'}


class LayoutError(Exception):
    pass


class Member:
    def __init__(self, word, name, code, dims, desc, line):
        self.word, self.name, self.code, self.desc, self.line = word, name, code, desc, line
        if code.startswith('C'):
            self.clen = int(code[1:])
            if self.clen % 4:
                raise LayoutError(f'line {line}: text length of {name} is not whole words')
        elif code in TYPES:
            self.clen = 0
        else:
            raise LayoutError(f'line {line}: unknown type {code}')
        self.dims = [int(d) for d in dims.split(',')] if dims else []
        n = 1
        for d in self.dims:
            n *= d
        self.count = n  # elements
        self.nwords = n * (self.clen // 4 if self.clen else 1)

    @property
    def last(self):
        return self.word + self.nwords - 1

    def ctype(self):
        return 'char' if self.clen else TYPES[self.code]

    def cdims(self):
        d = list(reversed(self.dims))
        if self.clen:
            d.append(self.clen)
        return ''.join(f'[{x}]' for x in d)

    def fortran_dims(self):
        parts = [str(d) for d in self.dims]
        if self.clen:
            return f'CHARACTER*{self.clen}' + (f' ({",".join(parts)})' if parts else '')
        base = {'I': 'INTEGER', 'L': 'LOGICAL', 'R': 'REAL', 'W': 'WORD'}[self.code]
        return base + (f' ({",".join(parts)})' if parts else '')

    def is_scalar(self):
        return not self.dims and not self.clen


class Block:
    def __init__(self, tname, nwords, base):
        self.tname, self.nwords, self.base = tname, nwords, base
        self.members = []


class Placement:
    def __init__(self, block, inst, word):
        self.block, self.inst, self.word = block, inst, word
        self.nwords = block.nwords
        self.name = inst

    @property
    def last(self):
        return self.word + self.nwords - 1


class Record:
    def __init__(self, name, nwords):
        self.name, self.nwords = name, nwords
        self.items = []      # Member or Placement, in word order
        self.bnames = []     # (Member, Placement)
        self.views = []      # (kind, name, args, line)


def parse(path):
    records, blocks = [], {}
    rec = blk = None
    last_place = None
    with open(path) as f:
        for ln, raw in enumerate(f, 1):
            line = raw.rstrip('\n')
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            head, _, desc = line.partition('|')
            tok = head.split()
            desc = desc.strip()
            kw = tok[0]
            if kw == 'record':
                rec = Record(tok[1], int(tok[2]))
                records.append(rec)
            elif kw == 'end':
                if blk is not None:
                    blk = None
                else:
                    rec = None
            elif kw == 'block':
                tname, inst, word, n = tok[1], tok[2], int(tok[3]), int(tok[4])
                blk = Block(tname, n, word)
                blocks[tname] = blk
                last_place = Placement(blk, inst, word)
                rec.items.append(last_place)
            elif kw == 'place':
                last_place = Placement(blocks[tok[1]], tok[2], int(tok[3]))
                rec.items.append(last_place)
            elif kw == 'm':
                m = Member(int(tok[1]), tok[2], tok[3], tok[4] if len(tok) > 4 else '', desc, ln)
                (blk.members if blk is not None else rec.items).append(m)
            elif kw == 'b':
                m = Member(int(tok[1]), tok[2], tok[3], tok[4] if len(tok) > 4 else '', desc, ln)
                rec.bnames.append((m, last_place))
            elif kw in ('alias', 'part', 'words', 'columns'):
                rec.views.append((kw, tok[1], tok[2:], ln))
            else:
                raise LayoutError(f'line {ln}: unknown keyword {kw}')
    return records, blocks


def check_tiling(items, first, last, what):
    w = first
    for it in sorted(items, key=lambda x: x.word):
        if it.word != w:
            kind = 'gap' if it.word > w else 'overlap'
            raise LayoutError(f'{what}: {kind} at word {w} (next member {it.name} at {it.word})')
        w = it.last + 1
    if w != last + 1:
        raise LayoutError(f'{what}: words {w}..{last} not covered')


def comment(text, width=100):
    return text if len(text) <= width else text[:width - 4].rsplit(' ', 1)[0] + ' ...'


def generate(records, blocks):
    out = []
    emit = out.append
    asserts = []
    emit('// Generated by tools/gen_case_record.py from tools/case_record.layout: do not edit.')
    emit('// The layout conventions and the word-image API are described in')
    emit('// session/case_record.h, which includes this header.  Its lines are laid')
    emit('// out by the generator, one member a line, and not by clang-format:')
    emit('// clang-format off')
    emit('#pragma once')
    emit('#include <cstddef>')
    emit('#include <cstdint>')
    emit('#include <span>')
    emit('')
    emit('#include "session/word_view.h"')
    emit('#include "sysutl/stop.h"')
    emit('')

    for blk in blocks.values():
        check_tiling(blk.members, blk.base, blk.base + blk.nwords - 1, blk.tname)

    for rec in records:
        check_tiling(rec.items, 1, rec.nwords, rec.name)
        names = {}

        def claim(name, what):
            if name in names or name in GENERIC:
                raise LayoutError(f'{rec.name}: name {name} used twice ({what})')
            names[name] = what

        fields = {}          # name -> (expression, Member) for whole members
        placements = [it for it in rec.items if isinstance(it, Placement)]
        for it in rec.items:
            if isinstance(it, Member):
                claim(it.name, 'member')
                fields[it.name] = (it.name, it)
            else:
                claim(it.name, 'block')
        first_place = {}
        for p in placements:
            if p.block.tname not in first_place:
                first_place[p.block.tname] = p
                for m in p.block.members:
                    claim(m.name, 'first-placement member')
                    fields[m.name] = (f'{p.inst}.{m.name}', m)

        # Block type definitions.
        for tname, blk in blocks.items():
            if tname not in first_place or first_place[tname] not in rec.items:
                continue
            insts = [p for p in placements if p.block is blk]
            emit(f'// One {tname} of {blk.nwords} words; placed in {rec.name} as '
                 + ', '.join(f'{p.inst} (words {p.word}..{p.last})' for p in insts) + '.')
            emit(f'// Member comments give the word of each placement.')
            emit(f'struct {tname} {{')
            for m in blk.members:
                off = m.word - blk.base
                where = ' / '.join(str(p.word + off) for p in insts)
                emit(f'  {m.ctype()} {m.name}{m.cdims()};  // {where} {m.fortran_dims()}'
                     + (f': {comment(m.desc)}' if m.desc else ''))
            emit('};')
            asserts.append(f'static_assert(sizeof({tname}) == 4 * {blk.nwords});')
            for m in blk.members:
                asserts.append(f'static_assert(offsetof({tname}, {m.name}) == 4 * {m.word - blk.base} && '
                               f'sizeof({tname}::{m.name}) == 4 * {m.nwords});')
            emit('')

        # Resolve the names of further placements onto block members.
        bacc = []   # (name, kind, expr, ctype/None, Member(for assert), placement, b Member)
        for b, p in rec.bnames:
            claim(b.name, 'placement name')
            off = b.word - p.word
            if off < 0 or b.last > p.last:
                raise LayoutError(f'line {b.line}: {b.name} lies outside {p.inst}')
            blk = p.block
            covered = [m for m in blk.members
                       if m.word - blk.base <= b.last - p.word and m.last - blk.base >= off]
            if not covered or covered[0].word - blk.base != off or covered[-1].last - blk.base != b.last - p.word:
                raise LayoutError(f'line {b.line}: {b.name} does not start and end on member bounds')
            for m in covered:
                # Integer, logical and untyped words are all 32-bit integers.
                tb = 'R' if b.code == 'R' else ('C' if b.clen else 'I')
                tm = 'R' if m.code == 'R' else ('C' if m.clen else 'I')
                if tb != tm:
                    raise LayoutError(f'line {b.line}: {b.name} ({b.code}) overlays {m.name} ({m.code})')
            if len(covered) == 1 and covered[0].dims == b.dims:
                fields[b.name] = (f'{p.inst}.{covered[0].name}', covered[0])
                bacc.append((b, p, covered[0], None))
            else:
                bacc.append((b, p, covered[0], len(covered)))

        # The record itself.
        emit(f'struct {rec.name} {{')
        emit(f'  static constexpr int kWords = {rec.nwords};')
        emit('')
        for it in rec.items:
            if isinstance(it, Member):
                rng = f'{it.word}' if it.nwords == 1 else f'{it.word}..{it.last}'
                emit(f'  {it.ctype()} {it.name}{it.cdims()};  // {rng} {it.fortran_dims()}'
                     + (f': {comment(it.desc)}' if it.desc else ''))
                asserts.append(f'static_assert(offsetof({rec.name}, {it.name}) == 4 * ({it.word} - 1) && '
                               f'sizeof({rec.name}::{it.name}) == 4 * {it.nwords});')
            else:
                emit(f'  {it.block.tname} {it.inst};  // {it.word}..{it.last}')
                asserts.append(f'static_assert(offsetof({rec.name}, {it.inst}) == 4 * ({it.word} - 1));')
        emit('')
        emit('  // Whole-record word image (words counted from 1).')
        emit('  qrec::WordView words() noexcept { return qrec::words_of(*this); }')
        emit('  qrec::ConstWordView words() const noexcept { return qrec::words_of(*this); }')
        emit('  qrec::WordView words(long first, long count) { return words().sub(first, count); }')
        emit('  qrec::ConstWordView words(long first, long count) const { return words().sub(first, count); }')
        emit('  std::int32_t word(long i) const { return words().word(i); }')
        emit('  void set_word(long i, std::int32_t v) { words().set_word(i, v); }')
        emit('  float real(long i) const { return words().real(i); }')
        emit('  void set_real(long i, float v) { words().set_real(i, v); }')

        # Selector over several placements of one block type.
        for tname, fp in first_place.items():
            insts = [p for p in placements if p.block.tname == tname]
            if len(insts) > 1:
                stem = os.path.commonprefix([p.inst for p in insts]).rstrip('_0123456789') or 'block'
                claim(stem, 'placement selector')
                emit('')
                emit(f'  // {tname} number k (1..{len(insts)}).')
                for const in ('', 'const '):
                    emit(f'  {const}{tname}& {stem}(int k) {const}{{')
                    emit(f'    qio::check_index(k, {len(insts)}, "{rec.name} {stem}");')
                    body = ' : '.join(f'k == {i + 1} ? {p.inst}' for i, p in enumerate(insts[:-1]))
                    emit(f'    return {body} : {insts[-1].inst};')
                    emit('  }')

        def ref_accessor(name, expr, m, note):
            if m.is_scalar():
                t = m.ctype()
                emit(f'  {t}& {name}() {{ return {expr}; }}  // {note}')
                emit(f'  const {t}& {name}() const {{ return {expr}; }}')
            else:
                emit(f'  auto& {name}() {{ return {expr}; }}  // {note}')
                emit(f'  const auto& {name}() const {{ return {expr}; }}')

        for tname, fp in first_place.items():
            emit('')
            emit(f'  // Names of the {fp.inst} members as record names.')
            for m in fp.block.members:
                ref_accessor(m.name, f'{fp.inst}.{m.name}', m, f'{m.word}')
        if bacc:
            emit('')
            emit('  // Names of the words of further placements.')
            for b, p, m, multi in bacc:
                off = b.word - p.word
                asserts.append(f'static_assert(offsetof({rec.name}, {p.inst}) + offsetof({p.block.tname}, {m.name}) '
                               f'== 4 * ({b.word} - 1));  // {b.name}')
                note = f'{b.word}' + (f': {comment(b.desc, 70)}' if b.desc else '')
                if multi is None:
                    ref_accessor(b.name, f'{p.inst}.{m.name}', m, f'{note} ({m.name})')
                else:
                    emit(f'  qrec::WordView {b.name}() {{ return words({b.word}, {b.nwords}); }}  '
                         f'// {b.word}..{b.last}: {b.fortran_dims()} over {multi} members from {m.name}')
                    emit(f'  qrec::ConstWordView {b.name}() const {{ return words({b.word}, {b.nwords}); }}')

        if rec.views:
            emit('')
            emit('  // Second names.')
        for kind, name, args, ln in rec.views:
            claim(name, kind)
            if kind == 'alias':
                tgt = args[0]
                if tgt not in fields:
                    raise LayoutError(f'line {ln}: alias {name} of unknown or partial name {tgt}')
                expr, m = fields[tgt]
                ref_accessor(name, expr, m, f'= {tgt}')
            elif kind == 'part':
                tgt, first, count = args[0], int(args[1]), int(args[2])
                expr, m = fields[tgt]
                if len(m.dims) != 1 or m.clen or first < 1 or first + count - 1 > m.dims[0]:
                    raise LayoutError(f'line {ln}: part {name} outside {tgt}')
                t = m.ctype()
                emit(f'  std::span<{t}, {count}> {name}() {{ return std::span<{t}, {count}>({expr} + {first - 1}, {count}); }}'
                     f'  // = {tgt}({first}..{first + count - 1})')
                emit(f'  std::span<const {t}, {count}> {name}() const {{ return std::span<const {t}, {count}>({expr} + {first - 1}, {count}); }}')
                asserts.append(f'static_assert(offsetof({rec.name}, {tgt}) + 4 * {first - 1} == 4 * ({m.word + first - 1} - 1));  // {name}')
            elif kind == 'words':
                w, n = int(args[0]), int(args[1])
                if w < 1 or w + n - 1 > rec.nwords:
                    raise LayoutError(f'line {ln}: word view {name} outside the record')
                emit(f'  qrec::WordView {name}() {{ return words({w}, {n}); }}  // words {w}..{w + n - 1}')
                emit(f'  qrec::ConstWordView {name}() const {{ return words({w}, {n}); }}')
            elif kind == 'columns':
                cols = [fields[c] for c in args]
                m0 = cols[0][1]
                for expr, m in cols:
                    if m.code != m0.code or m.dims != m0.dims or len(m.dims) != 1:
                        raise LayoutError(f'line {ln}: columns of {name} differ in shape')
                t, n = m0.ctype(), m0.dims[0]
                emit(f'  // {name}(i, k) = {name}(k)[i-1]: column k is ' + ', '.join(args) + '.')
                for const in ('', 'const '):
                    emit(f'  {const}{t} (&{name}(int k) {const})[{n}] {{')
                    emit(f'    qio::check_index(k, {len(cols)}, "{rec.name} {name}");')
                    emit('    switch (k) {')
                    for i, (expr, m) in enumerate(cols[:-1]):
                        emit(f'      case {i + 1}: return {expr};')
                    emit(f'      default: return {cols[-1][0]};')
                    emit('    }')
                    emit('  }')
        emit('};')
        emit('')
        asserts.insert(0, f'static_assert(sizeof({rec.name}) == 4 * {rec.nwords});')
        asserts.insert(1, f'static_assert(std::is_standard_layout_v<{rec.name}> && '
                          f'std::is_trivially_copyable_v<{rec.name}>);')
        emit(f'// Offsets and sizes of {rec.name}.')
        out.extend(asserts)
        emit('')
        asserts.clear()
    out.insert(out.index('#include <span>') + 1, '#include <type_traits>')
    return '\n'.join(out) + '\n'


def main():
    args = sys.argv[1:]
    check = '--check' in args
    args = [a for a in args if a != '--check']
    src = args[0] if len(args) > 0 else os.path.join(ROOT, 'tools', 'case_record.layout')
    dst = args[1] if len(args) > 1 else os.path.join(ROOT, 'src', 'session', 'case_record_layout.h')
    try:
        records, blocks = parse(src)
        text = generate(records, blocks)
    except LayoutError as e:
        sys.exit(f'gen_case_record: {e}')
    if check:
        # Fails when the committed header is not what the layout file gives.
        with open(dst) as f:
            if f.read() != text:
                sys.exit(f'gen_case_record: {dst} is out of date; run tools/gen_case_record.py')
        print(f'{dst} matches {src}')
        return
    with open(dst, 'w') as f:
        f.write(text)


if __name__ == '__main__':
    main()
