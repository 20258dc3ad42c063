// Puts one typed key into the sentence as the character itself, half- or full-width.
#pragma once

#include "framework/OVInputCommand.h"
#include "model/TokenVector.h"

/// Makes a literal, fixed token of a key, so that neither the segmentation nor the engine changes it.
class AlphanumericHandler {
public:
    AlphanumericHandler() = default;

    /// Inserts the key (its code as one byte) before the caret: the word is the byte, or its
    /// full-width text when fullWidth is on; code and keys are the byte. False, nothing inserted,
    /// for a full-width key without a full-width form.
    bool updateTokenVector(ZELTO::TokenVector& tokens, OVInputCommand& key);

    bool fullWidth = false;  ///< Set by the context from the key's full-width mode.
};
