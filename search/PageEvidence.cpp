#include "search/PageEvidence.h"

#include <QString>
#include <string_view>
#include <unordered_set>

#include "search/ByteText.h"

namespace {

struct TEntity {
  std::string_view Name;
  std::string Text;
};

// The character references that the serialisation of an attribute's value writes.
const std::vector<TEntity>& AttributeEntities() {
  static const std::vector<TEntity> Entities{
      {"&amp;", "&"},
      {"&quot;", "\""},
      {"&lt;", "<"},
      {"&gt;", ">"},
      {"&nbsp;", EightBitText(QString(QChar(0xA0))).toStdString()},
  };
  return Entities;
}

// An href as the document holds it, from the href as the outer HTML serialises it. Every "&"
// of the value is written as a reference there, so each "&" begins one.
std::string Unserialised(std::string_view Written) {
  std::string Value;
  Value.reserve(Written.size());
  while (!Written.empty()) {
    const TEntity* Found = nullptr;
    if (Written.front() == '&') {
      for (const TEntity& Entity : AttributeEntities()) {
        if (Written.starts_with(Entity.Name)) Found = &Entity;
      }
    }
    if (Found) {
      Value += Found->Text;
      Written.remove_prefix(Found->Name.size());
    } else {
      Value += Written.front();
      Written.remove_prefix(1);
    }
  }
  return Value;
}

}  // namespace

std::vector<QRect> BoxesOf(const TPageEvidence& Evidence, const std::vector<std::string>& Links) {
  std::unordered_set<std::string> Hrefs;
  for (const std::string& Link : Links) Hrefs.insert(Unserialised(Link));
  std::vector<QRect> Boxes;
  for (const TLinkBox& Link : Evidence.Links) {
    if (Hrefs.contains(Link.Href)) Boxes.push_back(Link.Box);
  }
  return Boxes;
}
