// The layouts of the user-dictionary editor and its three entry sheets, built in code.
#pragma once

namespace UserDictLayouts {

/// Registers "ZTUserDictEditor", "NewDictEditor", "NewPhraseEditor" and "NewSymbolEditor";
/// layouts already registered stay as they are.
void registerLayouts();

}  // namespace UserDictLayouts
