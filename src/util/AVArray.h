// A fixed-capacity array with a count of entries in use.
#pragma once

/// Entries live in data[0, count); capacity is fixed until cleanAndResetMaxSize. An entry that does not fit is
/// dropped, never an error. Not copied (it owns its array).
template <typename T>
class AVArray {
public:
    /// An empty array with room for capacity default-constructed entries.
    explicit AVArray(unsigned long capacity) : count(0), capacity(capacity), data(new T[capacity]()) {}
    /// Deletes the data array.
    virtual ~AVArray() { delete[] data; }
    AVArray(const AVArray&) = delete;
    AVArray& operator=(const AVArray&) = delete;

    /// Replaces the data by newCapacity fresh entries and sets count to 0; earlier entries are gone.
    void cleanAndResetMaxSize(unsigned long newCapacity) {
        T* fresh = new T[newCapacity]();
        delete[] data;
        data = fresh;
        capacity = newCapacity;
        count = 0;
    }
    /// Stores the entry at index count and counts it; false (nothing stored) when the array is full.
    bool add(const T& entry) {
        if (count >= capacity) return false;
        data[count++] = entry;
        return true;
    }

    unsigned long count;     ///< Entries in use.
    unsigned long capacity;  ///< Entries the data array holds.
    T* data;                 ///< The owned entries.
};
