// A holder kept beside the spelling bridge; it has no state and no operations.
#pragma once

class NURVHunspellUtil {
public:
    NURVHunspellUtil() = default;
    ~NURVHunspellUtil() = default;
};
