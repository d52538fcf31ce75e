// What of UI Automation the stand-in and the client use and Debian 12's
// mingw-w64 headers lack: the pattern interfaces Qt's providers offer, the
// ids read, and wine's UiaNode functions (resolved at run time: there is no
// import library).
#pragma once

#include <windows.h>
#include <ole2.h>
#include <uiautomationcore.h>

// A node of wine's client side, as uiautomationcoreapi.h declares it (that
// header names a parameter "new" and does not compile as C++).
DECLARE_HANDLE(HUIANODE);

namespace uia {

constexpr LPARAM kRootObjectId = -25;  // UiaRootObjectId: WM_GETOBJECT asking for a provider

enum Property : PROPERTYID {
  kBoundingRectangle = 30001,
  kControlType = 30003,
  kName = 30005,
  kIsEnabled = 30010,
  kAutomationId = 30011,
  kClassName = 30012,
  kLabeledBy = 30018,
  kIsOffscreen = 30022,
};

enum Pattern : PATTERNID {
  kValuePattern = 10002,
  kSelectionItemPattern = 10010,
  kTogglePattern = 10015,
};

}  // namespace uia

// The pattern interfaces, as Windows' UIAutomationCore.idl declares them
// (COM interfaces: released, never deleted).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
MIDL_INTERFACE("c7935180-6fb3-4201-b174-7df73adbf64a")
IValueProvider : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) = 0;
};

MIDL_INTERFACE("56d00bd0-c4f4-433c-a836-1a52a57e0892")
IToggleProvider : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ToggleState(int* state) = 0;  // ToggleState: 0 off, 1 on, 2 indeterminate
};

MIDL_INTERFACE("2acad808-b2d4-452d-a407-91ff1ad167b2")
ISelectionItemProvider : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* selected) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SelectionContainer(IRawElementProviderSimple** container) = 0;
};

#pragma GCC diagnostic pop

__CRT_UUID_DECL(IValueProvider, 0xc7935180, 0x6fb3, 0x4201, 0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb, 0xf6, 0x4a)
__CRT_UUID_DECL(IToggleProvider, 0x56d00bd0, 0xc4f4, 0x433c, 0xa8, 0x36, 0x1a, 0x52, 0xa5, 0x7e, 0x08, 0x92)
__CRT_UUID_DECL(ISelectionItemProvider, 0x2acad808, 0xb2d4, 0x452d, 0xa4, 0x07, 0x91, 0xff, 0x1a, 0xd1, 0x67, 0xb2)
