/*
 * Builds the support-type menu as a tree. Each catalogue menu path is split at " > " and walked
 * from the root, creating nodes as needed, and its final node records the type's catalogue name;
 * inactive paths add nodes with no name. The tree is then sorted level by level by fixed ranks.
 * addNodes turns nodes with children into submenus and the rest into actions, connecting only
 * those that carry a type name.
 */
#include "support_type_menu.h"

#include <QMenu>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/support_types.h"

namespace korvath {
namespace {

struct MenuNode {
  std::string label;
  std::string typeName;  // leaves with an action: the catalogue name
  std::vector<std::unique_ptr<MenuNode>> children;

  // Returns the child with this label, appending a new one on first use. Paths that share a prefix
  // therefore share nodes, and a repeated path reaches the same leaf.
  MenuNode& child(std::string_view childLabel) {
    for (auto& node : children)
      if (node->label == childLabel) return *node;
    children.push_back(std::make_unique<MenuNode>());
    children.back()->label = std::string(childLabel);
    return *children.back();
  }
};

std::vector<std::string> splitPath(std::string_view path) {
  std::vector<std::string> items;
  constexpr std::string_view separator = " > ";
  while (true) {
    const std::size_t at = path.find(separator);
    // Example: "Frame > Goal Post > Inverted" gives "Frame", "Goal Post" and "Inverted"; a path
    // without the separator gives a single item.
    items.emplace_back(path.substr(0, at));
    if (at == std::string_view::npos) break;
    path.remove_prefix(at + separator.size());
  }
  return items;
}

// Levels whose order is fixed; elsewhere entries keep series order, except
// that the shoe entries always read "Shoe only", "with Guide", "with Line
// Stop", "with Anchor".
const std::map<std::string, std::vector<std::string>>& fixedOrders() {
  static const std::map<std::string, std::vector<std::string>> orders = {
      {"",
       {"Support (no shoe)", "Shoe", "U-Bolt", "Clamp", "Trunnion", "Reinforcing Pad", "Cantilever", "Frame",
        "Support Column", "Trimmer", "U-Bolt Post", "Hold Down for Compressor Piping", "Relief Valve Bracket",
        "Vessel Bracket"}},
      {"Shoe", {"Welded", "Clamp On", "Shoe Hold Down", "Shoe PTFE Slide Assembly"}},
      {"Shoe > Welded", {"Standard", "With Slide Pad", "With Cold Block"}},
      {"Shoe > Clamp On", {"Standard", "With Slide Pad", "With Cold Block"}},
      {"Trunnion", {"Type", "Base Plate", "End Plate", "Bearing Plate", "Guide", "Stop", "Hold Down", "PTFE Slide Pad"}},
      {"Frame", {"Goal Post", "Corner Frame", "Tee Post"}},
      {"Frame > Goal Post", {"Standard", "On Plinths", "Inverted"}},
      {"Frame > Corner Frame", {"Standard", "Inverted"}},
      {"Frame > Tee Post", {"Standard", "Inverted"}},
  };
  return orders;
}

int rankOf(const std::string& parentPath, const std::string& label) {
  const auto& orders = fixedOrders();
  if (auto it = orders.find(parentPath); it != orders.end()) {
    // A label missing from a fixed list gets the list's size as its rank, so it sorts after every
    // listed label.
    const auto at = std::find(it->second.begin(), it->second.end(), label);
    return static_cast<int>(at - it->second.begin());
  }
  static const std::vector<std::string> shoeLeaves = {"Shoe only", "Shoe with Guide", "Shoe with Line Stop",
                                                      "Shoe with Anchor"};
  const auto at = std::find(shoeLeaves.begin(), shoeLeaves.end(), label);
  // At other levels only the four shoe leaves have ranks 0 to 3; every other label ranks 0 and
  // ties with "Shoe only".
  return at == shoeLeaves.end() ? 0 : static_cast<int>(at - shoeLeaves.begin());
}

void sortTree(MenuNode& node, const std::string& path) {
  // The sort is stable, so labels of equal rank keep the order they were added in: the order of
  // supportTypes(), then the inactive paths.
  std::stable_sort(node.children.begin(), node.children.end(),
                   [&](const auto& a, const auto& b) { return rankOf(path, a->label) < rankOf(path, b->label); });
  for (auto& child : node.children) {
    // A child's path is its parent's path joined with " > ", matching the keys of fixedOrders();
    // the root's path is empty.
    std::string childPath = path;
    if (!childPath.empty()) childPath += " > ";
    childPath += child->label;
    sortTree(*child, childPath);
  }
}

void addNodes(QMenu& menu, const MenuNode& node, const std::function<void(const QString&)>& choose) {
  for (const auto& child : node.children) {
    const QString label = QString::fromStdString(child->label);
    // A node with children becomes a submenu even if a type name was also set on it.
    if (!child->children.empty()) {
      addNodes(*menu.addMenu(label), *child, choose);
      continue;
    }
    QAction* action = menu.addAction(label);
    if (child->typeName.empty()) continue;  // shown, without an action
    const QString name = QString::fromStdString(child->typeName);
    action->setData(name);
    // choose is copied into the lambda because the reference passed in need not outlive this call.
    QObject::connect(action, &QAction::triggered, &menu, [choose, name] { choose(name); });
  }
}

}  // namespace

void addSupportTypeEntries(QMenu& menu, const std::function<void(const QString& name)>& choose) {
  MenuNode root;
  for (const SupportType& type : supportTypes()) {
    for (std::string_view path : type.menuPaths) {
      MenuNode* node = &root;
      for (const std::string& item : splitPath(path)) node = &node->child(item);
      node->typeName = std::string(type.name);
    }
  }
  for (std::string_view path : inactiveMenuPaths()) {
    MenuNode* node = &root;
    for (const std::string& item : splitPath(path)) node = &node->child(item);
  }
  sortTree(root, "");
  addNodes(menu, root, choose);
}

}  // namespace korvath
