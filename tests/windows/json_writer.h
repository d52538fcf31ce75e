// A JSON object written field by field, texts from UTF-16, for the tree the
// stand-in and the client print.
#pragma once

#include <windows.h>

#include <string>

// Builds the text in one string, left to right. first_ says whether the next item opens its
// container and so takes no comma: open(), field("a", 1L), field("b", true), close() give
// {"a":1,"b":true}. Callers must balance opens and closes, as nothing here checks them.
class JsonWriter {
 public:
  void open() { separate(); out_ += '{'; first_ = true; }
  // The closed object is itself an item of what encloses it, so the next one there needs a comma.
  void close() { out_ += '}'; first_ = false; }
  void openArray(const char* key) { this->key(key); out_ += '['; first_ = true; }
  void closeArray() { out_ += ']'; first_ = false; }

  void field(const char* key, const wchar_t* text) {
    this->key(key);
    if (text == nullptr) {
      out_ += "null";
      return;
    }
    out_ += '"';
    for (char c : Utf8(text)) {
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        wsprintfA(escaped, "\\u%04x", c);
        out_ += escaped;
      } else {
        out_ += c;
      }
    }
    out_ += '"';
  }
  // A plain int would convert to long and bool equally well and not compile, so callers cast to
  // long.
  void field(const char* key, long number) { this->key(key); out_ += std::to_string(number); }
  void field(const char* key, bool value) { this->key(key); out_ += value ? "true" : "false"; }
  void null(const char* key) { this->key(key); out_ += "null"; }
  void rect(const char* key, double left, double top, double width, double height) {
    openArray(key);
    for (double v : {left, top, width, height}) {
      separate();
      out_ += std::to_string(static_cast<long>(v));
    }
    closeArray();
  }

  const std::string& text() const { return out_; }

 private:
  static std::string Utf8(const wchar_t* text) {
    // Given -1, the size counts the terminator: a two-byte text gives 3 and a string of 2. A
    // failure gives 0 and an empty text.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? static_cast<std::size_t>(size - 1) : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
  }
  void separate() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  void key(const char* key) {
    separate();
    out_ += '"';
    out_ += key;
    out_ += "\":";
  }

  std::string out_;
  bool first_ = true;
};
