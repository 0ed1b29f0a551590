#include "core/text/Text.h"

#include <algorithm>
#include <iterator>

namespace {

struct PinyinEntry {
    char32_t code;
    char initial; // first letter of the initial consonant of the first reading, 0 for none
};

// Every character with a Mandarin reading in Unicode's Unihan data, sorted by code point.
constexpr PinyinEntry PinyinTable[] = {
#include "PinyinTable.inc"
};

// The initial letter of a Chinese character, 0 when it has none or is no Chinese character.
char InitialOf(char32_t code) {
    const auto found = std::lower_bound(std::begin(PinyinTable), std::end(PinyinTable), code,
                                        [](const PinyinEntry& e, char32_t c) { return e.code < c; });
    return found != std::end(PinyinTable) && found->code == code ? found->initial : 0;
}

} // namespace

QString PinyinInitials(const QString& text) {
    const QByteArray gbk = ToGbk(text);
    QString initials;
    // Two-byte units from the start, whatever the character boundaries; a last odd byte is left.
    for (qsizetype i = 0; i + 1 < gbk.size(); i += 2) {
        const QString unit = FromGbk(gbk.mid(i, 2));
        if (unit.size() != 1) continue; // two single-byte characters, or a pair GBK cannot read
        const char initial = InitialOf(unit.front().unicode());
        if (initial) initials += QLatin1Char(initial);
    }
    return initials;
}
