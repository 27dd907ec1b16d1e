// The module of the HTTP server (libquillmoor-http.so): cpp-httplib and the
// libraries it was built with are loaded only by `serve`.
#include "platform/http/httplib_server.h"
#include "platform/loaded_module.h"

QUILLMOOR_MODULE_ENTRY HttpServer* quillmoor_new_http_server() { return new HttplibServer; }
