// A UI Automation client for the tests, run under wine beside the program.
//   uia_client wine TITLE   prints, as JSON, what wine's own uiautomationcore
//                           reads of the window titled TITLE from outside
//                           its process (UiaNodeFromHandle, UiaGetPropertyValue)
//   uia_client tree TITLE   asks the window for its provider (WM_GETOBJECT),
//                           which the stand-in in the program's process
//                           answers by writing the whole tree
// Exit code 0, else 2 for no such window and 3 for no answer in time.
#include <string>

#include "json_writer.h"
#include "uia_interfaces.h"

namespace {

constexpr UINT kAnswerWithinMs = 30000;

// wine's UiaNode functions, from its uiautomationcore (no import library here).
struct WineUia {
  HRESULT(WINAPI* nodeFromHandle)(HWND, HUIANODE*);
  HRESULT(WINAPI* getPropertyValue)(HUIANODE, PROPERTYID, VARIANT*);
  BOOL(WINAPI* nodeRelease)(HUIANODE);
  HRESULT(WINAPI* nodeFromVariant)(VARIANT*, HUIANODE*);
  HRESULT(WINAPI* notSupported)(IUnknown**);

  bool load() {
    HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
    if (library == nullptr) return false;
    return resolve(library, "UiaNodeFromHandle", nodeFromHandle) &&
           resolve(library, "UiaGetPropertyValue", getPropertyValue) &&
           resolve(library, "UiaNodeRelease", nodeRelease) &&
           resolve(library, "UiaHUiaNodeFromVariant", nodeFromVariant) &&
           resolve(library, "UiaGetReservedNotSupportedValue", notSupported);
  }

 private:
  template <typename Function>
  static bool resolve(HMODULE library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return function != nullptr;
  }
};

void WriteNodeProperty(JsonWriter& out, WineUia& wine, IUnknown* notSupported, HUIANODE node, const char* key,
                       PROPERTYID id) {
  VARIANT value;
  VariantInit(&value);
  if (FAILED(wine.getPropertyValue(node, id, &value))) {
    out.null(key);
    return;
  }
  switch (value.vt) {
    case VT_BSTR: out.field(key, value.bstrVal != nullptr ? value.bstrVal : L""); break;
    case VT_I4: out.field(key, static_cast<long>(value.lVal)); break;
    case VT_BOOL: out.field(key, value.boolVal != VARIANT_FALSE); break;
    case VT_UNKNOWN: {  // an element (its name), or the value that says "not supported"
      HUIANODE other = nullptr;
      if (value.punkVal != notSupported && SUCCEEDED(wine.nodeFromVariant(&value, &other)) && other != nullptr) {
        VARIANT name;
        VariantInit(&name);
        if (SUCCEEDED(wine.getPropertyValue(other, uia::kName, &name)) && name.vt == VT_BSTR) {
          out.field(key, name.bstrVal != nullptr ? name.bstrVal : L"");
        } else {
          out.null(key);
        }
        VariantClear(&name);
        wine.nodeRelease(other);
        VariantInit(&value);  // the node took it
        return;
      }
      out.null(key);
      break;
    }
    default: out.null(key);
  }
  VariantClear(&value);
}

int ReadFromOutside(HWND window) {
  WineUia wine{};
  if (!wine.load()) return 4;
  IUnknown* notSupported = nullptr;
  wine.notSupported(&notSupported);
  HUIANODE node = nullptr;
  const HRESULT made = wine.nodeFromHandle(window, &node);
  JsonWriter out;
  out.open();
  if (SUCCEEDED(made) && node != nullptr) {
    WriteNodeProperty(out, wine, notSupported, node, "name", uia::kName);
    WriteNodeProperty(out, wine, notSupported, node, "controlType", uia::kControlType);
    WriteNodeProperty(out, wine, notSupported, node, "className", uia::kClassName);
    WriteNodeProperty(out, wine, notSupported, node, "automationId", uia::kAutomationId);
    WriteNodeProperty(out, wine, notSupported, node, "offscreen", uia::kIsOffscreen);
    WriteNodeProperty(out, wine, notSupported, node, "enabled", uia::kIsEnabled);
    WriteNodeProperty(out, wine, notSupported, node, "labeledBy", uia::kLabeledBy);
    wine.nodeRelease(node);
  } else {
    out.field("error", static_cast<long>(made));
  }
  out.close();
  fwrite(out.text().data(), 1, out.text().size(), stdout);
  fputc('\n', stdout);
  return 0;
}

int AskForTree(HWND window) {
  DWORD_PTR answer = 0;
  return SendMessageTimeoutW(window, WM_GETOBJECT, 0, uia::kRootObjectId, SMTO_NORMAL, kAnswerWithinMs, &answer) != 0
             ? 0
             : 3;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    fputs("usage: uia_client wine|tree TITLE\n", stderr);
    return 1;
  }
  const std::wstring mode = argv[1];
  HWND window = FindWindowW(nullptr, argv[2]);
  if (window == nullptr) return 2;
  if (mode == L"tree") return AskForTree(window);
  if (mode != L"wine") return 1;
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  const int status = ReadFromOutside(window);
  CoUninitialize();
  return status;
}
