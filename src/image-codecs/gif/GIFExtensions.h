#pragma once
// The extension blocks a frame collects before its image descriptor, and the registries that
// map a label (and an application identifier) to the class that reads the block.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image-codecs/gif/GIFItem.h"

namespace qx::gif {

class TGIFExtension;
class TGIFSubImage;

// A class of extension as the registries know it.
struct TGIFExtensionClass {
  const char* Name;
  uint8_t Label;
  std::unique_ptr<TGIFExtension> (*Create)(TGIFSubImage* frame);
  // The class that should read the block at the stream (which stands after the label); the
  // asking class itself when it has nothing more specific, nullptr when none can.
  const TGIFExtensionClass* (*FindSubClass)(const TGIFExtensionClass* self, TStream& stream);
};

// A later registration of the same label (or identifier) wins.
void RegisterExtension(uint8_t label, const TGIFExtensionClass* cls);
void RegisterAppExtension(const char ident[11], const TGIFExtensionClass* cls);
// The stream stands at the label byte and is left there.
const TGIFExtensionClass* FindExtensionClass(TStream& stream);

class TGIFExtension : public TGIFItem {
 public:
  explicit TGIFExtension(TGIFSubImage* frame);
  ~TGIFExtension() override = default;

  virtual const TGIFExtensionClass& Class() const = 0;
  uint8_t ExtensionLabel() const { return Class().Label; }
  int RequiredVersion() const override { return 2; }
  void SaveToStream(TStream& stream) const override;
  void LoadFromStream(TStream& stream) override;

  TGIFSubImage* SubImage() const { return subImage_; }
  void SetSubImage(TGIFSubImage* frame);
  // Called when the extension leaves its frame, so the frame drops what it derived from it.
  virtual void Detach() {}

 private:
  TGIFSubImage* subImage_;
};

// Lines of text stored as sub-blocks of at most 255 bytes.
void ReadTextBlocks(TStream& stream, std::vector<std::string>& lines);
void WriteTextBlocks(TStream& stream, const std::vector<std::string>& lines);

class TGIFGraphicControlExtension : public TGIFExtension {
 public:
  static const TGIFExtensionClass ClassInfo;
  explicit TGIFGraphicControlExtension(TGIFSubImage* frame);
  ~TGIFGraphicControlExtension() override;
  const TGIFExtensionClass& Class() const override { return ClassInfo; }
  void SaveToStream(TStream& stream) const override;
  void LoadFromStream(TStream& stream) override;
  void Detach() override;

  bool Transparent() const { return (packedFields_ & 1) != 0; }
  void SetTransparent(bool value);
  bool UserInput() const { return (packedFields_ & 2) != 0; }
  void SetUserInput(bool value) {
    packedFields_ = uint8_t(value ? packedFields_ | 2 : packedFields_ & ~2);
  }
  int Disposal() const { return (packedFields_ & 0x1C) >> 2; }
  void SetDisposal(int value) {
    packedFields_ = uint8_t((packedFields_ & ~0x1C) | ((value * 4) & 0x1C));
  }
  uint16_t Delay() const { return delay_; }
  void SetDelay(uint16_t value) { delay_ = value; }
  uint8_t TransparentColorIndex() const { return transparentColorIndex_; }
  void SetTransparentColorIndex(int index);
  // For renumbering a table whose new size is not known yet.
  void SetTransparentColorIndexUnchecked(uint8_t index) { transparentColorIndex_ = index; }
  uint8_t BlockSize() const { return blockSize_; }
  uint8_t PackedFields() const { return packedFields_; }
  uint8_t Terminator() const { return terminator_; }

 private:
  uint8_t blockSize_ = 4;
  uint8_t packedFields_ = 0;
  uint16_t delay_ = 0;
  uint8_t transparentColorIndex_ = 0;
  uint8_t terminator_ = 0;
};

class TGIFTextExtension : public TGIFExtension {
 public:
  static const TGIFExtensionClass ClassInfo;
  explicit TGIFTextExtension(TGIFSubImage* frame) : TGIFExtension(frame) {}
  const TGIFExtensionClass& Class() const override { return ClassInfo; }
  void SaveToStream(TStream& stream) const override;
  void LoadFromStream(TStream& stream) override;

  // Block size, left, top, width, height (u16 each), cell width and height, foreground and
  // background indices, as they stand in the file.
  std::array<uint8_t, 13> Block{12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<std::string> Text;
};

class TGIFCommentExtension : public TGIFExtension {
 public:
  static const TGIFExtensionClass ClassInfo;
  explicit TGIFCommentExtension(TGIFSubImage* frame) : TGIFExtension(frame) {}
  const TGIFExtensionClass& Class() const override { return ClassInfo; }
  void SaveToStream(TStream& stream) const override;
  void LoadFromStream(TStream& stream) override;

  std::vector<std::string> Text;
};

class TGIFApplicationExtension : public TGIFExtension {
 public:
  static const TGIFExtensionClass ClassInfo;
  explicit TGIFApplicationExtension(TGIFSubImage* frame) : TGIFExtension(frame) {}
  const TGIFExtensionClass& Class() const override { return ClassInfo; }
  void SaveToStream(TStream& stream) const override;
  void LoadFromStream(TStream& stream) override;
  static const TGIFExtensionClass* FindAppExtensionClass(const TGIFExtensionClass* self,
                                                         TStream& stream);

  // 8 identifier bytes and 3 authentication bytes.
  std::array<char, 11> Ident{};
  std::string IdentText() const { return std::string(Ident.data(), Ident.size()); }

 protected:
  virtual void WriteBody(TStream& stream) const = 0;
  virtual void ReadBody(TStream& stream) = 0;
};

// An application block: its size byte and data.
struct TGIFBlock {
  std::vector<uint8_t> Data;
};

class TGIFUnknownAppExtension : public TGIFApplicationExtension {
 public:
  static const TGIFExtensionClass ClassInfo;
  explicit TGIFUnknownAppExtension(TGIFSubImage* frame) : TGIFApplicationExtension(frame) {}
  const TGIFExtensionClass& Class() const override { return ClassInfo; }
  std::vector<TGIFBlock> Blocks;

 protected:
  void WriteBody(TStream& stream) const override;
  void ReadBody(TStream& stream) override;
};

class TGIFAppExtNSLoop : public TGIFApplicationExtension {
 public:
  static const TGIFExtensionClass ClassInfo;
  explicit TGIFAppExtNSLoop(TGIFSubImage* frame);
  const TGIFExtensionClass& Class() const override { return ClassInfo; }
  uint16_t LoopCount = 0;
  uint32_t BufferSize = 0;

 protected:
  void WriteBody(TStream& stream) const override;
  void ReadBody(TStream& stream) override;
};

}  // namespace qx::gif
