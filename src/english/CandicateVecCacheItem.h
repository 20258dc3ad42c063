// A cached candidate list: a copy of the list it was built from.
#pragma once

#include <vector>

#include "english/ZtCandidateInfo.h"

class CandicateVecCacheItem {
public:
    CandicateVecCacheItem() = default;
    explicit CandicateVecCacheItem(const std::vector<ZtCandidateInfo>& list) : mList(list) {}
    virtual ~CandicateVecCacheItem() = default;

    std::vector<ZtCandidateInfo> mList;
};
