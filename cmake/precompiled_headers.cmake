# Precompiled system headers. Most of a translation unit's time here goes to parsing Qt, JSON,
# QCoro and GoogleTest (about 2 s each of a 3 s compile): each large target parses them once.
# Only system headers go in, so a source still has to include what it uses (the include rule's
# tests compile headers alone, without them).
option(ZOLT_PCH "Precompile the common system headers of the large targets" ON)

set(ZOLT_PCH_CORE <algorithm> <chrono> <functional> <map> <memory> <optional> <string> <variant>
  <vector> <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <nlohmann/json.hpp>
  <qcoro/qcorotask.h>)
# What QML's generated code and the page models include on top.
set(ZOLT_PCH_UI ${ZOLT_PCH_CORE} <QtQml/qqmlprivate.h> <QtQml/QQmlEngine> <QtQuick/QQuickItem>)
set(ZOLT_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

function(zolt_precompile target)
  if(ZOLT_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
