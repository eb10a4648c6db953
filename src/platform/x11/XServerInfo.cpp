#include "platform/x11/XServerInfo.h"

#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

namespace velmora::platform {

namespace {

const xcb_setup_t* Setup() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  return connection != nullptr ? xcb_get_setup(connection) : nullptr;
}

}  // namespace

std::string XServerVendor() {
  const xcb_setup_t* setup = Setup();
  if (setup == nullptr)
    return {};
  return std::string(xcb_setup_vendor(setup), static_cast<size_t>(xcb_setup_vendor_length(setup)));
}

uint32_t XServerRelease() {
  const xcb_setup_t* setup = Setup();
  return setup != nullptr ? setup->release_number : 0;
}

}  // namespace velmora::platform
