// A singly linked list that owns its nodes, and its node LinkedNote.
#pragma once

/// One node: the value (held by value) and the next node (null at the end).
template <typename T>
struct LinkedNote {
    /// A node holding a copy of the value and no next node.
    explicit LinkedNote(const T& v) : value(v), next(nullptr) {}

    T value;
    LinkedNote* next;
};

/// Users walk the list from head along next. Not copied (it owns its nodes).
template <typename T>
class AVLinkedList {
public:
    AVLinkedList() = default;
    /// Deletes every node.
    ~AVLinkedList() { clean(); }
    AVLinkedList(const AVLinkedList&) = delete;
    AVLinkedList& operator=(const AVLinkedList&) = delete;

    /// Appends a node holding a copy of the value; returns the list.
    AVLinkedList& add(const T& value) {
        auto* node = new LinkedNote<T>(value);
        if (tail)
            tail->next = node;
        else
            head = node;
        tail = node;
        ++count;
        return *this;
    }
    /// Deletes every node from the head on and empties the list.
    void clean() {
        for (cursor = head; cursor;) {
            LinkedNote<T>* next = cursor->next;
            delete cursor;
            cursor = next;
        }
        head = tail = cursor = nullptr;
        count = 0;
    }

    LinkedNote<T>* head = nullptr;    ///< First node, null when empty.
    LinkedNote<T>* tail = nullptr;    ///< Last node, null when empty.
    LinkedNote<T>* cursor = nullptr;  ///< Walking position of clean.
    unsigned long count = 0;          ///< Number of nodes.
};
