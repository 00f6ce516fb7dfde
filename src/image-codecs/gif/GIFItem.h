#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image-codecs/gif/GIFStream.h"

namespace qx::gif {

class TGIFImage;

// GIF versions as a byte: what an image needs to be written.
enum : uint8_t { gvNone = 0, gv87a = 1, gv89a = 2 };

// A block of the file's object tree.
class TGIFItem {
 public:
  explicit TGIFItem(TGIFImage* image) : image_(image) {}
  virtual ~TGIFItem() = default;
  TGIFItem(const TGIFItem&) = delete;
  TGIFItem& operator=(const TGIFItem&) = delete;

  virtual int RequiredVersion() const { return gv87a; }
  virtual void Warning(int severity, const std::string& message) const;
  virtual void SaveToStream(TStream& stream) const = 0;
  virtual void LoadFromStream(TStream& stream) = 0;
  void SaveToFile(const std::string& fileName) const;
  void LoadFromFile(const std::string& fileName);

  TGIFImage* Image() const { return image_; }

 protected:
  TGIFImage* image_;
};

// An owning list of blocks.
template <class T>
class TGIFList {
 public:
  int Count() const { return int(items_.size()); }
  T* operator[](int index) const { return items_[size_t(index)].get(); }
  T* Items(int index) const { return items_.at(size_t(index)).get(); }
  int Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return Count() - 1;
  }
  void Insert(int index, std::unique_ptr<T> item) {
    items_.insert(items_.begin() + index, std::move(item));
  }
  int IndexOf(const T* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].get() == item) return int(i);
    return -1;
  }
  // Takes the item out without freeing it.
  std::unique_ptr<T> Remove(const T* item) {
    const int i = IndexOf(item);
    if (i < 0) return nullptr;
    std::unique_ptr<T> p = std::move(items_[size_t(i)]);
    items_.erase(items_.begin() + i);
    return p;
  }
  void Delete(int index) { items_.erase(items_.begin() + index); }
  void Clear() {
    // Items may look into the list while they go, so take them out first.
    auto old = std::move(items_);
    items_.clear();
    old.clear();
  }
  void Move(int from, int to) {
    auto p = std::move(items_[size_t(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(p));
  }
  void SaveToStream(TStream& stream) const {
    for (const auto& item : items_) item->SaveToStream(stream);
  }

 protected:
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace qx::gif
