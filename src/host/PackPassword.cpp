// The personal pack's password: a setting of config.xml, held only while a pack is written or read.
#include "host/PackPassword.h"

#include <string.h>

#include "framework/OVDictionary.h"
#include "util/AVDictionary.h"
#include "util/AVFolder.h"
#include "util/AVSystemUtility.h"

namespace {

// Three lower-case letters and eight digits, the form every installation's packs share.
const char* const kDefaultPackPassword = "zto20100412";

}  // namespace

const char* const PackPassword::kSettingKey = "personalPackPassword";

PackPassword::PackPassword()
    : PackPassword(AVFolder::getInstance()->userDataDir().addSubPath(std::string("config.xml")).toU8()) {}

PackPassword::PackPassword(const std::string& configPath) {
    if (AVSystemUtility::fileExists(configPath)) {
        AVDictionary settings(configPath);
        OVDictionary* global = settings.getGlobalDict();
        if (global != nullptr && global->keyExist(kSettingKey)) m_text = global->getString(kSettingKey);
    }
    if (m_text.empty()) m_text = kDefaultPackPassword;
}

PackPassword::~PackPassword() {
    wipeSecret(m_text);
}

void wipeSecret(std::string& text) {
    if (!text.empty()) explicit_bzero(&text[0], text.size());
    text.clear();
}
