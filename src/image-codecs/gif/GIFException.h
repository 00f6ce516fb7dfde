/*
 * Declares the one exception type the GIF codec throws and the fixed message texts it passes to
 * that exception and to its warnings. Because GIFException derives from EInvalidGraphic, a handler
 * for that base also catches every codec fault.
 */
#pragma once
#include <string>

#include "rtl/graphics/GraphicsError.h"

namespace qx::gif {

// Every fault that ends a load, a save or an operation on the object tree.
class GIFException : public EInvalidGraphic {
 public:
  // The message goes unchanged to EInvalidGraphic, and nothing else is stored.
  explicit GIFException(const std::string& message) : EInvalidGraphic(message) {}
};

// Texts of the codec's errors and warnings.
namespace msg {
// Serves both as a thrown fault, when an application extension has no size byte, and as a warning,
// when a graphic control block is cut short.
inline constexpr const char* PrematureEnd = "Premature end of data";
inline constexpr const char* BadSignature = "Invalid GIF signature";
inline constexpr const char* BadScreenColors =
    "Invalid number of colors specified in Screen Descriptor";
inline constexpr const char* BadImageColors =
    "Invalid number of colors specified in Image Descriptor";
inline constexpr const char* UnknownExtension = "Unknown extension type";
inline constexpr const char* BadIntroducer = "Invalid extension introducer";
inline constexpr const char* ExtensionMismatch =
    "Internal error: Extension Instance does not match Extension Label";
inline constexpr const char* BadAppBlockSize = "Unsupported Application Extension block size";
inline constexpr const char* BadData = "Invalid GIF data";
inline constexpr const char* TableOverflow = "Color table overflow";
inline constexpr const char* BadColorIndex = "Invalid color index";
inline constexpr const char* EmptyTable = "Color table is empty";
inline constexpr const char* BadPixel = "Invalid pixel coordinates";
inline constexpr const char* ImageEmpty = "Image is empty";
inline constexpr const char* UnknownBlock = "Unknown GIF block type";
// Raised only as a warning in this codec: when a frame descriptor has a zero width or height, and
// when a frame grows the logical screen after the screen already had a size.
inline constexpr const char* ExceedsScreen = "Image exceeds Logical Screen size";
inline constexpr const char* WidthTooSmall = "Image width too small for contained frames";
inline constexpr const char* HeightTooSmall = "Image height too small for contained frames";
inline constexpr const char* BadTrailer = "Invalid Image trailer";
inline constexpr const char* CircularTable = "Circular decoder table entry";
inline constexpr const char* BitUnderrun = "Decoder bit buffer under-run";
inline constexpr const char* ColorNotInTable = "Color not in color table";
inline constexpr const char* BadStreamOp = "Invalid stream operation";
inline constexpr const char* UnsupportedVersion = "Unsupported GIF version";
// Thrown when one frame's pixel count passes MaxFramePixels, or when the frames of one image
// together pass the image's PixelLimit.
inline constexpr const char* BadDimensions = "Invalid image dimensions";
inline constexpr const char* NotSupported = "Object type not supported for operation";
}  // namespace msg

}  // namespace qx::gif
