// Message texts, kept in UTF-8 here and handed out in Big5 as the engine holds them.
#include "filters/S2PMessages.h"

#include "util/AVUtf8.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <map>

namespace S2P {

namespace {

// Finds message texts by number and hands them out in Big5 through getAppTxt, or prints them in
// UTF-8 through showAppMsg. utf8Text is the one lookup behind both, and the process-wide code page
// it consults affects message 207 alone. Its null for an unknown number becomes an empty text in
// the public functions.
struct Message {
    int id;
    const char* text;
};

// Sorted by id.
const Message kMessages[] = {
    {100, "字轉音"},
    {101, "澤拓聲音模組"},
    {102, "記憶體不足"},
    {110, "\n\r* 略語辭典 %s 讀取中 ..."},
    {111, "\n\r第 %2d 行：奇怪的略語鍵或少空一格的略語"},
    {112, "\n\r第 %2d 行：奇怪的略語鍵 %s"},
    {113, "\n\r第 %2d 行：略語長度超過 255 字元"},
    {120, "主資料檔與語意樹檔不符\n"},
    {121, "主資料檔與破音字表檔不符\n"},
    {122, "主資料檔與語境樹表檔不符\n"},
    {130, "同音字表讀取失敗\n"},
    {131, "語境樹讀取失敗\n"},
    {132, "主資料庫讀取失敗 %lu/%lu\n"},
    {140, "語境樹檔 %s 開啟失敗"},
    {141, "失敗\n"},
    {150, "語境樹配置失敗\n"},
    {160, "載入 TABLE 失敗"},
    {170, "\n\r*『輔助辭典』僅供線上使用，不回存\n\r"},
    {180, "*『輔助辭典』%s 無法開啟為寫入狀態，以 %s 取代\n\r"},
    {200, "無法建立主控程式！"},
    {201, "無法開啟語音索引檔"},
    {202, "無法配置語音索引記憶體"},
    {203, "讀取語音索引記錄失敗"},
    {204, "無法開啟語音資料檔"},
    {205, "無法配置語音資料記憶體"},
    {206, "讀取語音資料記錄失敗"},
    {207, "不合法的指定設備資源 ID 值"},
    {208, "指定的設備資源正在使用中"},
    {209, "無法鎖定記憶體"},
    {210, "無法開啟不明之設備資源"},
    {211, "無法開啟語音設備資源"},
    {212, "澤拓語音模組啟動失敗"},
    {213, "來源檔案開啟失敗"},
    {214, "目的檔案建立失敗"},
};
const char* const kMessage207CodePage1 = "您的音效卡未安裝或安裝不完全";

int g_codePage = 2;

const char* utf8Text(int id) {
    if (id == 207 && g_codePage == 1) return kMessage207CodePage1;
    for (const Message& m : kMessages)
        if (m.id == id) return m.text;
    return nullptr;
}

}  // namespace

const char* getAppTxt(int id) {
    // Converted once per text; the Big5 copies live as long as the process.
    static std::map<const char*, std::string> big5;
    const char* text = utf8Text(id);
    if (!text) return "";
    // The key is the address of the text, not the id, so the two wordings of message 207 are
    // cached apart and a change of code page takes effect at once.
    auto it = big5.find(text);
    if (it == big5.end()) it = big5.emplace(text, U8ToB5(text)).first;
    return it->second.c_str();
}

std::string appTxtU8(int id) {
    const char* text = utf8Text(id);
    return text ? text : "";
}

void showMsg(const char* text) {
    if (!text) {
        // Later output to std::cout is dropped until its state is cleared.
        std::cout.setstate(std::ios::failbit);
        return;
    }
    std::cout << text << std::flush;
}

void showAppMsg(int id, ...) {
    const std::string format = appTxtU8(id);
    char buffer[4400];
    va_list args;
    va_start(args, id);
    // The stored text is the format, so the arguments must match its conversions in number and
    // type: message 132 takes two unsigned long values.
    std::vsnprintf(buffer, sizeof buffer, format.c_str(), args);
    va_end(args);
    showMsg(buffer);
}

void setCodePage(int page) { g_codePage = page; }
int codePage() { return g_codePage; }

}  // namespace S2P
