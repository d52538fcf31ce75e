// A stand-in of UIAutomationCore.dll for the program's own process, where
// wine's cannot walk Qt's providers: a DLL override in a test's wine prefix
// loads it in place of wine's. Qt's windows hand it their provider when asked
// by WM_GETOBJECT for UiaRootObjectId, on their own thread; it walks the tree
// right there, as UI Automation's client side would, and writes it as JSON
// to the file UIA_TREE_FILE names before the message returns. Events Qt
// raises go nowhere.
#include <string>

#include "json_writer.h"
#include "uia_interfaces.h"

namespace {

// Owns one COM reference and releases it at the end of its scope. out() does not release what is
// already held, so it is for an empty Ref only; a copy would release the same reference twice.
template <typename Interface>
struct Ref {
  Interface* p = nullptr;
  ~Ref() {
    if (p != nullptr) p->Release();
  }
  Interface** out() { return &p; }
  Interface* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// VariantClear frees the string or releases the interface inside, so a pointer taken from v is
// good only while this lives.
struct Variant {
  VARIANT v;
  Variant() { VariantInit(&v); }
  ~Variant() { VariantClear(&v); }
};

// SysFreeString accepts null, so a call that filled in nothing needs no check.
struct Bstr {
  BSTR s = nullptr;
  ~Bstr() { SysFreeString(s); }
};

// Writes the key exactly once on each path, with null for a failed read or a type not handled, so
// every element written has the same property keys.
void WriteProperty(JsonWriter& out, IRawElementProviderSimple* element, const char* key, PROPERTYID id) {
  Variant value;
  if (FAILED(element->GetPropertyValue(id, &value.v))) {
    out.null(key);
    return;
  }
  switch (value.v.vt) {
    case VT_BSTR: out.field(key, value.v.bstrVal != nullptr ? value.v.bstrVal : L""); break;
    case VT_I4: out.field(key, static_cast<long>(value.v.lVal)); break;
    case VT_BOOL: out.field(key, value.v.boolVal != VARIANT_FALSE); break;
    case VT_UNKNOWN: {  // an element: its name
      Ref<IRawElementProviderSimple> other;
      Variant name;
      // The checks run in order, each guarding the next: other is used only after QueryInterface
      // has filled it.
      if (value.v.punkVal != nullptr &&
          SUCCEEDED(value.v.punkVal->QueryInterface(__uuidof(IRawElementProviderSimple),
                                                    reinterpret_cast<void**>(other.out()))) &&
          SUCCEEDED(other->GetPropertyValue(uia::kName, &name.v)) && name.v.vt == VT_BSTR) {
        out.field(key, name.v.bstrVal != nullptr ? name.v.bstrVal : L"");
      } else {
        out.null(key);
      }
      break;
    }
    default: out.null(key);
  }
}

// A provider may report success and still hand back null for a pattern it does not offer, so both
// are checked before asking for the typed interface.
template <typename Interface>
bool PatternOf(IRawElementProviderSimple* element, PATTERNID id, Ref<Interface>& pattern) {
  Ref<IUnknown> unknown;
  return SUCCEEDED(element->GetPatternProvider(id, unknown.out())) && unknown &&
         SUCCEEDED(unknown->QueryInterface(__uuidof(Interface), reinterpret_cast<void**>(pattern.out())));
}

// The root is at depth 0, so elements down to depth 16 are written, the last with empty children.
// With the cap on siblings, this ends the walk even if the providers' links run in a circle.
constexpr int kDeepest = 16;
constexpr int kMostChildren = 500;

// Writes one element and then, by recursion, its children inside it. The fragment stays the
// caller's to release.
void WriteElement(JsonWriter& out, IRawElementProviderFragment* fragment, int depth) {
  Ref<IRawElementProviderSimple> element;
  out.open();
  // Even without properties the object is closed, so that the enclosing array stays valid JSON.
  if (FAILED(fragment->QueryInterface(__uuidof(IRawElementProviderSimple), reinterpret_cast<void**>(element.out())))) {
    out.close();
    return;
  }
  WriteProperty(out, element.p, "name", uia::kName);
  WriteProperty(out, element.p, "controlType", uia::kControlType);
  WriteProperty(out, element.p, "className", uia::kClassName);
  WriteProperty(out, element.p, "automationId", uia::kAutomationId);
  WriteProperty(out, element.p, "offscreen", uia::kIsOffscreen);
  WriteProperty(out, element.p, "enabled", uia::kIsEnabled);
  WriteProperty(out, element.p, "labeledBy", uia::kLabeledBy);
  UiaRect rect{};
  if (SUCCEEDED(fragment->get_BoundingRectangle(&rect))) {
    out.rect("rect", rect.left, rect.top, rect.width, rect.height);
  } else {
    out.null("rect");
  }
  // Pattern keys appear only where the element offers the pattern and the read succeeds, unlike
  // the properties above, which turn to null.
  if (Ref<IValueProvider> value; PatternOf(element.p, uia::kValuePattern, value)) {
    Bstr text;
    BOOL readOnly = FALSE;
    if (SUCCEEDED(value->get_Value(&text.s))) out.field("value", text.s != nullptr ? text.s : L"");
    if (SUCCEEDED(value->get_IsReadOnly(&readOnly))) out.field("readOnly", readOnly != FALSE);
  }
  if (Ref<IToggleProvider> toggle; PatternOf(element.p, uia::kTogglePattern, toggle)) {
    int state = 0;
    if (SUCCEEDED(toggle->get_ToggleState(&state))) out.field("toggleState", static_cast<long>(state));
  }
  if (Ref<ISelectionItemProvider> item; PatternOf(element.p, uia::kSelectionItemPattern, item)) {
    BOOL selected = FALSE;
    if (SUCCEEDED(item->get_IsSelected(&selected))) out.field("selected", selected != FALSE);
  }
  out.openArray("children");
  if (depth < kDeepest) {
    IRawElementProviderFragment* child = nullptr;
    // The result is not looked at: on failure child stays null and the array stays empty.
    fragment->Navigate(NavigateDirection_FirstChild, &child);
    for (int count = 0; child != nullptr && count < kMostChildren; ++count) {
      WriteElement(out, child, depth + 1);
      IRawElementProviderFragment* next = nullptr;
      // The next sibling is asked of the child, so this must come before the child is released.
      child->Navigate(NavigateDirection_NextSibling, &next);
      child->Release();
      child = next;
    }
    // Still set only when the cap stopped the loop: the child after the last one written was
    // fetched but not visited.
    if (child != nullptr) child->Release();
  }
  out.closeArray();
  out.close();
}

// The tree under `root`, into the file UIA_TREE_FILE names (whole, or not at all).
void WriteTree(HWND window, IRawElementProviderSimple* root) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"UIA_TREE_FILE", path, MAX_PATH);
  // Zero means the variable is unset or empty; MAX_PATH or more is the size needed when the path
  // does not fit, and then the buffer is not usable.
  if (length == 0 || length >= MAX_PATH) return;
  Ref<IRawElementProviderFragment> fragment;
  JsonWriter out;
  if (SUCCEEDED(root->QueryInterface(__uuidof(IRawElementProviderFragment), reinterpret_cast<void**>(fragment.out())))) {
    WriteElement(out, fragment.p, 0);
  } else {
    // A root that is no fragment still yields a file, holding an empty object.
    out.open();
    out.close();
  }
  wchar_t title[256] = L"";
  GetWindowTextW(window, title, 256);
  // Written under another name and renamed when complete, so that whoever waits for the file does
  // not read half a tree.
  const std::wstring part = std::wstring(path) + L".part";
  HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  const bool whole = WriteFile(file, out.text().data(), static_cast<DWORD>(out.text().size()), &written, nullptr) &&
                     written == out.text().size();
  // The file was opened without sharing, so it must be closed before it can be renamed.
  CloseHandle(file);
  // Each request writes the tree anew; without the replace flag a second one would fail on the
  // file already there.
  if (whole) MoveFileExW(part.c_str(), path, MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

extern "C" {

// WM_GETOBJECT also comes with other object ids, and those write nothing. The walk ends before
// this returns, so the file is finished by the time the sender's call comes back. The sender in
// uia_client checks only that the message was answered, so 0 serves as the answer.
__declspec(dllexport) LRESULT WINAPI UiaReturnRawElementProvider(HWND window, WPARAM, LPARAM object,
                                                                 IRawElementProviderSimple* provider) {
  if (object == uia::kRootObjectId && provider != nullptr) WriteTree(window, provider);
  return 0;
}

// Success with a null provider: the caller gets no host provider for the window, and the output is
// set whenever S_OK is returned.
__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple** provider) {
  if (provider == nullptr) return E_INVALIDARG;
  *provider = nullptr;
  return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple*, PROPERTYID,
                                                                            VARIANT, VARIANT) {
  return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple*, EVENTID) { return S_OK; }

__declspec(dllexport) HRESULT WINAPI UiaRaiseNotificationEvent(IRawElementProviderSimple*, int, int, BSTR, BSTR) {
  return S_OK;
}

// As when a screen reader runs: Qt then tells its events.
__declspec(dllexport) BOOL WINAPI UiaClientsAreListening() { return TRUE; }

}  // extern "C"
