// Fuzz target for every tokenizer of the test list (AllHighlighters.cpp):
// the input picks a tokenizer and a start state and gives the lines; every
// line must be covered exactly, whatever it holds. Built with clang it is a
// libFuzzer target; otherwise main() below feeds it random inputs.
#include "AllHighlighters.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void check(const TokenSource &source, QStringView line, int state, std::vector<Token> &tokens)
{
    tokens.clear();
    source.tokenizeLine(line, state, tokens);
    int expected = 0;
    for (const Token &token : tokens) {
        if (token.start != expected || token.length <= 0 || token.attribute < 0
            || token.attribute >= source.attributeCount()) {
            std::fprintf(stderr, "bad token %d+%d (%d) at %d\n", token.start, token.length, token.attribute, expected);
            std::abort();
        }
        expected = token.end();
    }
    if (expected != line.size()) {
        std::fprintf(stderr, "tokens end at %d of %d\n", expected, static_cast<int>(line.size()));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static std::vector<std::unique_ptr<Highlighter>> highlighters = [] {
        std::vector<std::unique_ptr<Highlighter>> list;
        for (const HighlighterEntry &entry : allHighlighters())
            list.push_back(entry.create());
        return list;
    }();
    if (size < 5 || highlighters.empty())
        return 0;
    const Highlighter &source = *highlighters[data[0] % highlighters.size()];
    int state = 0;
    std::memcpy(&state, data + 1, sizeof state);
    // The rest as UTF-16 units, lines split at LF; each line starts from the
    // end state of the one before, the first from the given state.
    QString text(reinterpret_cast<const QChar *>(data + 5), static_cast<qsizetype>((size - 5) / 2));
    std::vector<Token> tokens;
    for (const QString &line : text.split(u'\n')) {
        check(source, line, state, tokens);
        state = source.tokenizeLine(line, state, tokens);
    }
    return 0;
}

#ifndef KALVERO_LIBFUZZER
// Random inputs, biased to the characters that start and end things.
int main(int argc, char *argv[])
{
    const long runs = argc > 1 ? std::atol(argv[1]) : 200000;
    const char16_t alphabet[] = u"/*\\\"'#(){}<>?$@%!-+=;: \t\nxR0123456789eEpP.'_uL8abcą😀";
    const size_t alphabetSize = sizeof alphabet / sizeof alphabet[0] - 1;
    std::srand(2008);
    std::vector<uint8_t> input;
    for (long run = 0; run < runs; ++run) {
        const size_t units = static_cast<size_t>(std::rand() % 200);
        input.assign(5 + units * 2, 0);
        for (size_t i = 0; i < 5; ++i)
            input[i] = static_cast<uint8_t>(std::rand());
        for (size_t i = 0; i < units; ++i) {
            const char16_t unit = std::rand() % 8 ? alphabet[static_cast<size_t>(std::rand()) % alphabetSize]
                                                  : static_cast<char16_t>(std::rand());
            std::memcpy(input.data() + 5 + i * 2, &unit, 2);
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld random inputs, every line covered exactly\n", runs);
    return 0;
}
#endif
