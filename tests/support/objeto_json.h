#pragma once
// pluvenco-cli's JSON output read back: one line as an object, a batch's
// lines in order or by their storm's name. A line that is not valid JSON,
// or a last line without its line end, fails the test.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <map>
#include <string>
#include <vector>

namespace pluvenco::prueba {

inline QJsonObject Objeto(const std::string& linea) {
    QJsonParseError error{};
    const auto doc = QJsonDocument::fromJson(QByteArray::fromStdString(linea), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << linea;
    return doc.object();
}

// The objects of a batch's JSON lines, in the order written.
inline std::vector<QJsonObject> LineasJson(const std::string& salida) {
    std::vector<QJsonObject> r;
    std::size_t inicio = 0;
    for (std::size_t fin; (fin = salida.find('\n', inicio)) != std::string::npos; inicio = fin + 1) {
        r.push_back(Objeto(salida.substr(inicio, fin - inicio)));
    }
    EXPECT_EQ(inicio, salida.size()) << "una línea sin fin de línea al final: " << salida.substr(inicio);
    return r;
}

// The same objects by the storm's name.
inline std::map<std::string, QJsonObject> PorNombre(const std::string& salida) {
    std::map<std::string, QJsonObject> r;
    for (const QJsonObject& o : LineasJson(salida)) r[o["name"].toString().toStdString()] = o;
    return r;
}

}  // namespace pluvenco::prueba
