#pragma once
// One line of pluvenco-cli's JSON output as an object; a line that is not
// valid JSON fails the test.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <string>

namespace pluvenco::prueba {

inline QJsonObject Objeto(const std::string& linea) {
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(linea), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << linea;
    return doc.object();
}

}  // namespace pluvenco::prueba
