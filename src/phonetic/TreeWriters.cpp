// Writers of the three tree files "camn.tab", "env.tab" and "phrase.tab".
#include "phonetic/EngineBytes.h"
#include "phonetic/EngineTableWriters.h"
#include "phonetic/TableFileOutput.h"

namespace {

// Parents must be lower node numbers (the walks up the tree rely on it) and names hold no NUL.
bool checkNodes(const std::vector<TreeNode>& nodes, const std::string& file, std::string& error) {
    // Node numbers start at 1 and a parent is stored in one byte, so 255 is the highest number a
    // parent byte can name.
    if (nodes.size() > 255) {
        error = file + ": " + std::to_string(nodes.size()) + " nodes, at most 255";
        return false;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Node i + 1 may name only 0 or an earlier node: node 3 accepts 0, 1 or 2, and the first
        // node accepts only 0. Each step upward therefore reaches a smaller number, and a walk
        // cannot loop.
        if (nodes[i].parent >= i + 1) {
            error = file + ": node " + std::to_string(i + 1) + " has parent " + std::to_string(nodes[i].parent) +
                    ", not a lower node";
            return false;
        }
        // A NUL inside a name would end it early for a reader, since nameArea uses NUL as the
        // terminator.
        if (nodes[i].name.find('\0') != std::string::npos) {
            error = file + ": the name of node " + std::to_string(i + 1) + " holds a NUL";
            return false;
        }
    }
    return true;
}

// Name area of NUL-terminated names and the offset of each; refused above limit bytes.
bool nameArea(const std::vector<TreeNode>& nodes, const std::string& file, std::size_t limit, std::string& area,
              std::vector<std::size_t>& offsets, std::string& error) {
    area.clear();
    offsets.clear();
    for (const TreeNode& n : nodes) {
        // The offset is taken before the name is added: the names "ab" and "c" get offsets 0 and 3
        // in an area of 5 bytes.
        offsets.push_back(area.size());
        area += n.name;
        area.push_back('\0');
    }
    // Both callers pass a limit that fits in 16 bits, so the offsets and the area size are later
    // stored without loss.
    if (area.size() <= limit) return true;
    error = file + ": name area of " + std::to_string(area.size()) + " bytes, at most " + std::to_string(limit);
    return false;
}

// The part both trees share: each node's parent byte, the 16-bit name offsets, then the names.
void appendNodes(std::string& file, const std::vector<TreeNode>& nodes, const std::vector<std::size_t>& offsets,
                 const std::string& names) {
    for (const TreeNode& n : nodes) file.push_back(static_cast<char>(n.parent));
    for (std::size_t offset : offsets) appendLE16(file, static_cast<std::uint16_t>(offset));
    file += names;
}

}  // namespace

// Checks come first, then the header is built in file order: stamp, category count, node count,
// name area size and the special class bytes. The shared node part follows, and its length can be
// worked out from the two sizes in the header.
bool writeSemanticTree(const SemanticTreeModel& model, const std::string& path, std::string& error) {
    if (!checkNodes(model.nodes, "camn.tab", error)) return false;
    if (model.categoryCount > model.nodes.size()) {
        error = "camn.tab: " + std::to_string(model.categoryCount) + " categories among " +
                std::to_string(model.nodes.size()) + " nodes";
        return false;
    }
    std::vector<std::size_t> offsets;
    std::string names;
    if (!nameArea(model.nodes, "camn.tab", 0x7FFF, names, offsets, error)) return false;
    std::string file;
    appendLE32(file, model.stamp);
    appendLE16(file, model.categoryCount);
    appendLE16(file, static_cast<std::uint16_t>(model.nodes.size()));
    appendLE16(file, static_cast<std::uint16_t>(names.size()));
    for (std::uint8_t special : model.specialClasses) file.push_back(static_cast<char>(special));
    appendNodes(file, model.nodes, offsets, names);
    return writeTableFile(path, file, error);
}

// Uses the same node part as the semantic tree, but its header has only the stamp and two sizes,
// and its name area may be twice as large.
bool writePhraseTree(const PhraseTreeModel& model, const std::string& path, std::string& error) {
    if (!checkNodes(model.nodes, "phrase.tab", error)) return false;
    std::vector<std::size_t> offsets;
    std::string names;
    if (!nameArea(model.nodes, "phrase.tab", 0xFFFF, names, offsets, error)) return false;
    std::string file;
    appendLE32(file, model.stamp);
    appendLE16(file, static_cast<std::uint16_t>(model.nodes.size()));
    appendLE16(file, static_cast<std::uint16_t>(names.size()));
    appendNodes(file, model.nodes, offsets, names);
    return writeTableFile(path, file, error);
}

// Builds fixed 4-byte entries and one string area side by side, because each entry records where
// its names start in that area. Names have no terminators here, unlike in the other two trees.
bool writeEnvironmentTree(const EnvironmentTreeModel& model, const std::string& path, std::string& error) {
    const std::size_t n = model.nodes.size();
    if (n > 255) {
        error = "env.tab: " + std::to_string(n) + " nodes, at most 255";
        return false;
    }
    std::string entries;
    std::string strings;
    for (std::size_t i = 0; i < n; ++i) {
        const EnvironmentNode& node = model.nodes[i];
        std::string where = "env.tab: node " + std::to_string(i + 1);
        if (node.parent >= i + 1) {
            error = where + " has parent " + std::to_string(node.parent) + ", not a lower node";
            return false;
        }
        // The English length is stored in four bits, so 15 is the largest value that fits.
        if (node.englishName.size() > 15) {
            error = where + ": English name of " + std::to_string(node.englishName.size()) + " bytes, at most 15";
            return false;
        }
        if (node.englishName.find('\0') != std::string::npos || node.chineseName.find('\0') != std::string::npos) {
            error = where + ": a name holds a NUL";
            return false;
        }
        entries.push_back(static_cast<char>(node.parent));
        entries.push_back(0);
        // The low 12 bits hold the start of the names and the high 4 the English length: start
        // 0x025 with a 5-byte English name gives 0x5025. The Chinese name runs from there to the
        // start given in the next entry.
        appendLE16(entries, static_cast<std::uint16_t>((strings.size() & 0xFFF) | (node.englishName.size() << 12)));
        strings += node.englishName;
        strings += node.chineseName;
        // Testing after each node keeps every later start, the closing entry's included, within 12
        // bits, so the mask above drops nothing.
        if (strings.size() > 0xFFF) {
            error = "env.tab: names of more than 4095 bytes";
            return false;
        }
    }
    // The closing entry marks where the last node's names end.
    entries.push_back(0);
    entries.push_back(0);
    appendLE16(entries, static_cast<std::uint16_t>(strings.size()));
    std::string file;
    file.push_back(static_cast<char>(n));
    for (std::uint8_t b : model.kept) file.push_back(static_cast<char>(b));
    file.append(3, '\0');
    appendLE32(file, model.stamp);
    // With at most 256 entries of 4 bytes and 4095 bytes of names, the sum stays at or below 5119
    // and fits the 16-bit field.
    appendLE16(file, static_cast<std::uint16_t>(entries.size() + strings.size()));
    appendLE16(file, 0);
    file += entries;
    file += strings;
    return writeTableFile(path, file, error);
}
