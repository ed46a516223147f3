#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Error.h"

namespace pm {

// The published form of the statutory tables: one JSON document per kind, named
// NomeDocumentoTabelas<T>() + ".json" under the installation's address of tables
// (db/README.md shows each kind):
//   {"formato": 1, "tabela": "inss", "competencias": [{"competencia": 202601, ...}, ...]}
// Amounts are decimal texts with a point ("1621.00", up to four decimals; the IR reduction's
// index up to six), so that no value passes through a binary fraction.
//
// A document that is not of this form throws ETabelasJson naming the place ("competencias[0].
// faixas[2].aliquota").
class ETabelasJson : public Error {
public:
    using Error::Error;
};

template <class Tabela>
const char* NomeDocumentoTabelas();

template <class Tabela>
std::vector<Tabela> LeTabelasJson(std::string_view texto);

// The document of the tables, by competence, indented for a person to read.
template <class Tabela>
std::string EscreveTabelasJson(const std::vector<Tabela>& tabelas);

}  // namespace pm
