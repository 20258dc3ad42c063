// The utility library's owning pointer to a single object.
#pragma once

#include <memory>

/// Owns one object and deletes it when destroyed or given another.
template <typename T>
using avauto_ptr = std::unique_ptr<T>;
