/*
 * Turns a parsed XML tree into a widget tree by recursion: build() makes one widget and its
 * children, and hands a <Use> to buildUse(), which calls build() again on the root of another
 * file. For each element the attributes are merged first, then read by the type's configure and by
 * applyCommon(), then checked for leftovers. Placement rules are only recorded during the build;
 * layoutTree() applies them once the whole tree stands. Parsed files and styles are cached in the
 * loader until reload().
 */
#include "engine/ui/LayoutLoader.h"

#include <pugixml.hpp>

#include <algorithm>

#include "base/Log.h"
#include "base/SearchPaths.h"
#include "base/Strings.h"
#include "engine/Director.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace hm {
namespace {

// Bounds chains that never repeat a file. The chain starts with the root file, so 16 nested
// components fit (17 entries) and the next one is refused.
constexpr int kMaxComponentDepth = 16;

std::string describe(const pugi::xml_node& element) {
  std::string text = "<" + std::string(element.name());
  if (const char* name = element.attribute("name").value(); *name) {
    text += " name=\"" + std::string(name) + "\"";
  }
  return text + ">";
}

// Lays a freshly built tree out from the top, so that every widget sees its parent's final
// size.
void layoutTree(Node& node) {
  // A node that is not a widget has no rules to apply, but its children are still visited.
  if (auto* w = dynamic_cast<Widget*>(&node)) w->applyLayout();
  for (const auto& child : node.children()) layoutTree(*child);
}

// Gives the different spellings of a layout one form: "layouts/mail/mailView.xml" loses 8
// characters in front and 4 at the end and becomes "mail/mailView". fileFor() relies on this for
// one cache key per file.
std::string normalise(std::string_view name) {
  std::string n(trim(name));
  if (startsWith(n, "layouts/")) n = n.substr(8);
  if (endsWith(n, ".xml")) n = n.substr(0, n.size() - 4);
  return n;
}

}  // namespace

// Owns the nodes that a build walks through. Callers hold it by shared pointer, so clearing the
// cache does not free a tree still in use.
struct LayoutLoader::Document {
  pugi::xml_document xml;
  std::string file;
};

// What changes from file to file during a build: the name used in messages and the chain of open
// components.
struct LayoutLoader::Build {
  std::string file;
  std::vector<std::string> components;  // the chain of <Use> being built, to stop cycles
};

LayoutLoader& LayoutLoader::shared() {
  static LayoutLoader loader;
  return loader;
}

LayoutLoader::LayoutLoader() {
  registerStandardWidgets(*this);
}

LayoutLoader::~LayoutLoader() = default;

std::string LayoutLoader::fileFor(std::string_view name) {
  return "layouts/" + normalise(name) + ".xml";
}

// Registering an element name again replaces the earlier type.
void LayoutLoader::registerType(std::string element, Type type) {
  types_[std::move(element)] = std::move(type);
}

// If no Director exists at the first call, the empty set is kept until reload(). reload() destroys
// the returned object, so no reference to it may be held across that call.
LayoutStyles& LayoutLoader::styles() {
  if (!styles_) {
    styles_ = std::make_unique<LayoutStyles>();
    if (Director::exists()) styles_->load(Director::instance().paths());
  }
  return *styles_;
}

void LayoutLoader::reload() {
  documents_.clear();
  styles_.reset();
}

// Needs a live Director unless the file is cached. Failures are not cached, so a file that was
// missing or malformed is tried again at the next request.
std::shared_ptr<LayoutLoader::Document> LayoutLoader::document(const std::string& file) {
  if (auto found = documents_.find(file); found != documents_.end()) return found->second;
  auto path = Director::instance().paths().resolve(file);
  auto text = path ? readFile(*path) : std::nullopt;
  if (!text) return nullptr;
  auto doc = std::make_shared<Document>();
  doc->file = file;
  const pugi::xml_parse_result parsed = doc->xml.load_buffer(text->data(), text->size());
  if (!parsed) {
    logError("layout",
             file + ": " + parsed.description() + " at byte " + std::to_string(parsed.offset));
    return nullptr;
  }
  documents_[file] = doc;
  return doc;
}

Result<std::unique_ptr<Widget>> LayoutLoader::load(std::string_view name) {
  const std::string file = fileFor(name);
  std::shared_ptr<Document> doc = document(file);
  if (!doc) return fail("layout \"" + normalise(name) + "\": cannot load \"" + file + "\"");
  // The local variable hides the method of the same name, hence this->build below.
  Build build{file, {file}};
  std::unique_ptr<Widget> root = this->build(doc->xml.document_element(), build, nullptr);
  if (!root) return fail("layout \"" + normalise(name) + "\": no widget at its root");
  root->setLayoutName(normalise(name));
  layoutTree(*root);
  return root;
}

Result<std::unique_ptr<Widget>> LayoutLoader::loadXml(std::string_view xml, std::string_view name) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    return fail(std::string(name) + ": " + parsed.description() + " at byte " +
                std::to_string(parsed.offset));
  }
  // The name enters the chain as given, so a <Use> leading back here is recognised at once only if
  // the name has the form fileFor() returns.
  Build build{std::string(name), {std::string(name)}};
  std::unique_ptr<Widget> root = this->build(doc.document_element(), build, nullptr);
  if (!root) return fail(std::string(name) + ": no widget at its root");
  root->setLayoutName(std::string(name));
  layoutTree(*root);
  return root;
}

std::unique_ptr<Widget> LayoutLoader::build(const pugi::xml_node& element, Build& build,
                                            const LayoutStyles::Attributes* overrides) {
  const std::string typeName = element.name();
  if (typeName == "Use") return buildUse(element, build);
  LayoutAttributes attributes(styles(), build.file, describe(element));
  auto type = types_.find(typeName);
  if (type == types_.end()) {
    attributes.elementError("unknown widget type");
    return nullptr;
  }
  // Styles first, then the element's own attributes, then those of the <Use> that placed it.
  std::string styleNames = element.attribute("style").value();
  // A style on the <Use> replaces the component root's own style list; the two are not combined.
  if (overrides) {
    for (const auto& [key, value] : *overrides) {
      if (key == "style") styleNames = value;
    }
  }
  // Styles apply in the order written, so with "a b" the values of b win where both set a key.
  for (const std::string& styleName : splitWords(styleNames)) {
    const LayoutStyles::Attributes* style = styles().style(styleName);
    if (!style) {
      attributes.error("style", "no style \"" + styleName + "\"");
      continue;
    }
    for (const auto& [key, value] : *style) attributes.set(key, value, true);
  }
  for (pugi::xml_attribute a : element.attributes()) {
    if (std::string_view(a.name()) != "style") attributes.set(a.name(), a.value());
  }
  if (overrides) {
    for (const auto& [key, value] : *overrides) {
      if (key != "style") attributes.set(key, value);
    }
  }
  std::unique_ptr<Widget> widget = type->second.create();
  // configure runs before the common attributes, so applyCommon() starts from the size and
  // position it left and can override them.
  if (type->second.configure) type->second.configure(*widget, attributes);
  applyCommon(*widget, attributes);
  // Must follow both readers above, or attributes they understand would be reported as unknown.
  attributes.reportUnused();
  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    // A child that fails is dropped and its siblings are still built. Overrides reach only a
    // component's root, so none are passed down.
    std::unique_ptr<Widget> built = this->build(child, build, nullptr);
    if (!built) continue;
    if (type->second.adopt) {
      type->second.adopt(*widget, std::move(built));
    } else {
      widget->addChild(std::move(built));
    }
  }
  return widget;
}

// Children written inside a <Use> are not built; only its attributes matter. A null result makes
// the parent skip it, or fails the load if the <Use> is the root.
std::unique_ptr<Widget> LayoutLoader::buildUse(const pugi::xml_node& element, Build& build) {
  const std::string name = element.attribute("layout").value();
  LayoutAttributes attributes(styles(), build.file, describe(element));
  if (name.empty()) {
    attributes.elementError("a <Use> names its component with layout=\"…\"");
    return nullptr;
  }
  const std::string file = fileFor(name);
  if (std::find(build.components.begin(), build.components.end(), file) != build.components.end() ||
      build.components.size() > kMaxComponentDepth) {
    attributes.error("layout", "component \"" + name + "\" contains itself");
    return nullptr;
  }
  std::shared_ptr<Document> doc = document(file);
  if (!doc) {
    attributes.error("layout", "no component \"" + name + "\" (" + file + ")");
    return nullptr;
  }
  // With <Use layout="x" name="y"/>, the component's root is named y whatever its own file says.
  LayoutStyles::Attributes overrides;
  for (pugi::xml_attribute a : element.attributes()) {
    if (std::string_view(a.name()) != "layout") overrides.emplace_back(a.name(), a.value());
  }
  // The chain is copied, not shared, so two siblings may use the same component; only an ancestor
  // counts as a cycle.
  Build inner{file, build.components};
  inner.components.push_back(file);
  return this->build(doc->xml.document_element(), inner, &overrides);
}

void LayoutLoader::applyCommon(Widget& w, LayoutAttributes& a) {
  if (auto v = a.text("name")) w.setName(*v);
  if (auto v = a.integer("tag")) w.setTag(*v);
  if (auto v = a.pair("anchor")) w.setAnchor(*v);
  if (auto v = a.number("scale")) w.setScale(*v);
  // Each of these keeps the other axis, so scale="2" with scaleY="3" gives 2 by 3.
  if (auto v = a.number("scaleX")) w.setScale(*v, w.scaleY());
  if (auto v = a.number("scaleY")) w.setScale(w.scaleX(), *v);
  if (auto v = a.number("rotation")) w.setRotation(*v);
  if (auto v = a.integer("z")) w.setLocalZ(*v);
  if (auto v = a.boolean("visible")) w.setVisible(*v);
  // Clamped before the cast, because 300 would otherwise wrap to 44.
  if (auto v = a.integer("opacity")) w.setOpacity(static_cast<uint8_t>(std::clamp(*v, 0, 255)));
  if (auto v = a.color("tint")) w.setColor(*v);
  if (auto v = a.boolean("touch")) w.setTouchEnabled(*v);
  if (auto v = a.boolean("swallow")) w.setSwallowTouches(*v);
  if (auto v = a.boolean("enabled")) w.setEnabled(*v);

  // Start from what the widget already has, so that attributes not given leave its values
  // unchanged.
  LayoutParams params = w.layoutParams();
  Vec2 position = w.position();
  Size size = w.contentSize();
  // A percentage sets only the rule and a plain number only the points: width="50%" stores 0.5 in
  // widthPercent and leaves size.width as it was.
  auto place = [&a](std::string_view key, float& points, std::optional<float>& fraction) {
    if (auto v = a.length(key)) {
      if (v->percent) {
        fraction = v->value;
      } else {
        points = v->value;
      }
    }
  };
  place("x", position.x, params.xPercent);
  place("y", position.y, params.yPercent);
  // A text's size is its wrapping box, set by its own attributes.
  if (!dynamic_cast<Text*>(&w) && !dynamic_cast<RichText*>(&w)) {
    place("width", size.width, params.widthPercent);
    place("height", size.height, params.heightPercent);
    w.setContentSize(size);
  }
  w.setPosition(position);
  if (auto v = a.number("left")) params.left = v;
  if (auto v = a.number("right")) params.right = v;
  if (auto v = a.number("top")) params.top = v;
  if (auto v = a.number("bottom")) params.bottom = v;
  if (auto v = a.number("centerX")) params.centerX = v;
  if (auto v = a.number("centerY")) params.centerY = v;
  if (!params.empty()) w.setLayoutParams(params);
}

}  // namespace hm
