// Code-point splitting of UTF-8 text by lead bytes.
#include "framework/VovuDezezev/OVUTF8Helper.h"

#include "framework/VovuDezezev/OVStringHelper.h"

namespace VovuDezezev {

std::vector<std::string> OVUTF8Helper::SplitStringByCodePoint(const std::string& text)
{
    std::vector<std::string> result;
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        if (lead < 0x80) {
            // Bytes 0x00 to 0x7F, the ASCII range, stand alone.
            length = 1;
        } else if (!(lead & 0x20)) {
            length = 2;
        } else if (!(lead & 0x10)) {
            // 0xE6 is 1110 0110: bit 5 is set and bit 4 clear, so E6 96 B0 becomes one element.
            length = 3;
        } else if (!(lead & 0x08)) {
            length = 4;
        } else {
            // The step by length below is not reached, so i must advance here or the loop would
            // not end.
            ++i;  // no code point starts with this byte
            continue;
        }
        if (length > size - i) {
            // E6 96 at the end asks for 3 bytes with 2 left; the clamp makes i land exactly on
            // size.
            length = size - i;
        }
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

std::string OVUTF8Helper::CombineCodePoints(const std::vector<std::string>& codePoints)
{
    return OVStringHelper::Join(codePoints);
}

}  // namespace VovuDezezev
