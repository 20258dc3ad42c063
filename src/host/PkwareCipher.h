// The traditional PKWARE zip encryption: three 32-bit keys stirred by the password and each plain byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// One entry's cipher. Debian's minizip cannot encrypt or decrypt entries on 64-bit systems (its
/// cipher reads zlib's CRC table with the wrong element size), so the pack writes and reads its
/// entries raw through minizip and runs the cipher here.
class PkwareCipher {
public:
    /// Bytes of the encryption header that opens every encrypted entry.
    static constexpr std::size_t kHeaderSize = 12;

    /// Keys set from the password.
    explicit PkwareCipher(const std::string& password);
    ~PkwareCipher();

    void encrypt(char* data, std::size_t size);
    void decrypt(char* data, std::size_t size);

    /// The encrypted header for an entry whose check byte is checkByte (the CRC-32's top byte):
    /// ten random bytes, then the CRC's third byte and the check byte.
    std::string header(std::uint32_t crc);
    /// Decrypts a header in place; true when its last byte is checkByte (else the password is wrong).
    bool acceptHeader(char* header, unsigned char checkByte);

private:
    void update(unsigned char plain);
    unsigned char stream() const;

    std::uint32_t m_keys[3];
};
