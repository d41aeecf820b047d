/*
 * Rethrows a held error to learn its type and returns its text; a null pointer gives empty text.
 */
#include "runtime/exception.h"

namespace zolt {

std::string errorText(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return e.toString();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}

}  // namespace zolt
