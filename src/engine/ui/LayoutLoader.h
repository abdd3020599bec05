#pragma once
// Builds widget trees from XML layouts: one file per screen under layouts/, shared styles
// and colours from layouts/common/styles.xml and the palette, reusable components pulled in
// with <Use layout="…"/>, and anchors and margins that place every widget relative to its
// parent. The format is described in res/layouts/README.md.
//
//   auto root = LayoutLoader::shared().load("mail/mailView");
//   if (!root) return fail(root.error());
//   (*root)->find<Button>("btnClose")->onTap([this] { close(); });
//
// A file that cannot be read or parsed is an error result; mistakes inside a file (an unknown
// attribute, colour or component) are logged with the file and element, and the rest builds.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "engine/ui/LayoutAttributes.h"
#include "engine/ui/LayoutStyles.h"
#include "engine/ui/Widget.h"

namespace pugi {
class xml_node;
}

namespace hm {

class LayoutLoader {
 public:
  struct Type {
    std::function<std::unique_ptr<Widget>()> create;
    std::function<void(Widget&, LayoutAttributes&)> configure;
    // Takes a child element's widget (a scroll view puts it in its content, a page view
    // makes it a page); added to the widget itself if unset.
    std::function<void(Widget&, std::unique_ptr<Widget>)> adopt;
  };

  // The loader of the running game, with the built-in widget types registered.
  static LayoutLoader& shared();
  LayoutLoader();
  ~LayoutLoader();

  // "mail/mailView", "layouts/mail/mailView.xml" and "mail/mailView.xml" all name
  // layouts/mail/mailView.xml under the search paths.
  Result<std::unique_ptr<Widget>> load(std::string_view name);
  // Builds from XML text; `name` stands for the file in messages and lookups.
  Result<std::unique_ptr<Widget>> loadXml(std::string_view xml, std::string_view name);

  // Makes an element name available to layouts. Widgets of the type are created with T's
  // default constructor and configured by `configure` after the common attributes.
  template <class T>
  void registerType(std::string element, std::function<void(T&, LayoutAttributes&)> configure = {},
                    std::function<void(T&, std::unique_ptr<Widget>)> adopt = {}) {
    Type type;
    type.create = [] { return std::make_unique<T>(); };
    if (configure) {
      type.configure = [configure](Widget& w, LayoutAttributes& a) {
        configure(static_cast<T&>(w), a);
      };
    }
    if (adopt) {
      type.adopt = [adopt](Widget& w, std::unique_ptr<Widget> child) {
        adopt(static_cast<T&>(w), std::move(child));
      };
    }
    registerType(std::move(element), std::move(type));
  }
  void registerType(std::string element, Type type);

  // The shared styles, read through the Director's search paths on first use.
  LayoutStyles& styles();
  // Forgets the cached files and styles (after the search paths change).
  void reload();

  // The path of a layout under the search roots: "layouts/<name>.xml".
  static std::string fileFor(std::string_view name);

 private:
  struct Document;
  struct Build;
  std::shared_ptr<Document> document(const std::string& file);
  std::unique_ptr<Widget> build(const pugi::xml_node& element, Build& build,
                                const LayoutStyles::Attributes* overrides);
  std::unique_ptr<Widget> buildUse(const pugi::xml_node& element, Build& build);
  void applyCommon(Widget& widget, LayoutAttributes& attributes);

  std::map<std::string, Type, std::less<>> types_;
  std::map<std::string, std::shared_ptr<Document>, std::less<>> documents_;
  std::unique_ptr<LayoutStyles> styles_;
};

// Registers the widgets of this folder (called by the shared loader).
void registerStandardWidgets(LayoutLoader& loader);

}  // namespace hm
