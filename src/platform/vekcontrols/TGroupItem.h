#pragma once
#include <string>
#include <utility>

#include "platform/db/DbValue.h"

namespace pm {

// How a tree level's key is read from a row.
enum class TTipoCampoGrupo { Inteiro, Texto, DataHora };

// One level of a grouped tree: the column whose values make its nodes, the column shown beside the
// key, and the key of the node selected at that level.
class TGroupItem {
public:
    const std::string& GetFieldName() const { return campo_; }
    void SetFieldName(std::string campo) { campo_ = std::move(campo); }
    TTipoCampoGrupo GetFieldType() const { return tipo_; }
    void SetFieldType(TTipoCampoGrupo tipo) { tipo_ = tipo; }
    const std::string& GetFieldDisplay() const { return exibicao_; }
    void SetFieldDisplay(std::string campo) { exibicao_ = std::move(campo); }
    const DbValue& GetValue() const { return valor_; }
    void SetValue(DbValue valor) { valor_ = std::move(valor); }

private:
    std::string campo_;
    TTipoCampoGrupo tipo_ = TTipoCampoGrupo::Inteiro;
    std::string exibicao_;
    DbValue valor_;
};

}  // namespace pm
