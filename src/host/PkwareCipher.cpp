// The traditional PKWARE zip encryption: three 32-bit keys stirred by the password and each plain byte.
#include "host/PkwareCipher.h"

#include <sys/random.h>
#include <zlib.h>

#include <string.h>

#include <cerrno>
#include <random>

namespace {

// zlib's CRC-32 of one byte continuing from crc, without the pre- and post-inversion.
std::uint32_t crcByte(std::uint32_t crc, unsigned char byte) {
    // Fetched on the first call and kept. The element type has to stay z_crc_t, the type zlib
    // declares for this table.
    static const z_crc_t* table = get_crc_table();
    return static_cast<std::uint32_t>(table[(crc ^ byte) & 0xff]) ^ (crc >> 8);
}

}  // namespace

// An empty password leaves the three starting values. The keys move with each byte handled, so one
// object serves one pass over one entry, in one direction.
PkwareCipher::PkwareCipher(const std::string& password) : m_keys{0x12345678u, 0x23456789u, 0x34567890u} {
    for (unsigned char c : password) update(c);
}

PkwareCipher::~PkwareCipher() {
    // The keys let anyone decrypt the entry; they go with the cipher.
    explicit_bzero(m_keys, sizeof m_keys);
}

// The order matters: the second key takes the low byte of the new first key, and the third takes
// the top byte of the new second key. Products wrap modulo 2^32.
void PkwareCipher::update(unsigned char plain) {
    m_keys[0] = crcByte(m_keys[0], plain);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xff)) * 134775813u + 1;
    m_keys[2] = crcByte(m_keys[2], static_cast<unsigned char>(m_keys[1] >> 24));
}

// Reads the keys without moving them. With an empty password the low half of the third key is
// 0x7890, so temp is 0x7892, 0x7892 * 0x7893 is 952740822, and the first stream byte is 0xAB.
unsigned char PkwareCipher::stream() const {
    const unsigned temp = (m_keys[2] & 0xffff) | 2;
    return static_cast<unsigned char>(((temp * (temp ^ 1)) >> 8) & 0xff);
}

void PkwareCipher::encrypt(char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        // Kept before the byte is overwritten, because the keys advance on plain text; decrypt()
        // recovers the same byte first and so stays in step.
        const unsigned char plain = static_cast<unsigned char>(data[i]);
        data[i] = static_cast<char>(plain ^ stream());
        update(plain);
    }
}

void PkwareCipher::decrypt(char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char plain = static_cast<unsigned char>(static_cast<unsigned char>(data[i]) ^ stream());
        data[i] = static_cast<char>(plain);
        update(plain);
    }
}

// Call it on a fresh cipher, before encrypt() on the entry's data, since the header bytes move the
// keys as well.
std::string PkwareCipher::header(std::uint32_t crc) {
    std::string bytes(kHeaderSize, '\0');
    std::size_t filled = 0;
    while (filled < kHeaderSize - 2) {
        // May deliver fewer bytes than asked or be interrupted, so the loop goes on from filled;
        // on another error random_device supplies the rest.
        const ssize_t got = ::getrandom(&bytes[filled], kHeaderSize - 2 - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (errno != EINTR) {
            std::random_device device;
            while (filled < kHeaderSize - 2) bytes[filled++] = static_cast<char>(device() & 0xff);
        }
    }
    // For crc 0x12345678 the last two bytes are 0x34 and 0x12.
    bytes[kHeaderSize - 2] = static_cast<char>((crc >> 16) & 0xff);
    bytes[kHeaderSize - 1] = static_cast<char>((crc >> 24) & 0xff);
    encrypt(&bytes[0], bytes.size());
    return bytes;
}

// Moves the keys past the header, leaving them ready for the data. One byte is compared, so a
// wrong password can still match by chance, about once in 256.
bool PkwareCipher::acceptHeader(char* header, unsigned char checkByte) {
    decrypt(header, kHeaderSize);
    return static_cast<unsigned char>(header[kHeaderSize - 1]) == checkByte;
}
