#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dao/TDAOFactory.h"
#include "platform/ui/TObject.h"

namespace pm {

// The rows a tree shows for the node chosen: a grouped query whose rows the screen then reorders,
// edits and extends in memory (never written: what the screen decides is written by whoever it
// hands the rows to). The rows are read as any manager's (First, Next, FN, SearchKey); they
// change only through the operations below, each row by its position from 1.
class TConsultaGrupoDAO : public TDAOFactory, public TObject {
public:
    TConsultaGrupoDAO(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad) {}
    static std::unique_ptr<TConsultaGrupoDAO> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TConsultaGrupoDAO>(db, owner, cad);
    }

    // The column that numbers the rows (the grid's key).
    void SetPrimaryKey(std::string coluna) { chave_ = std::move(coluna); }
    const std::string& PrimaryKey() const { return chave_; }

    // Runs the query; its rows become the rows held.
    void Consulta(const std::string& sql, const DbParams& params = {});
    const std::string& SQL() const { return sql_; }
    const DbParams& Parametros() const { return parametros_; }
    // The rows of the query run again, as stored (every change in memory is lost).
    void Reconsulta() { Consulta(sql_, parametros_); }

    const DbValue& Valor(int linha, std::string_view coluna) const;
    void SetValor(int linha, std::string_view coluna, const DbValue& valor);
    // A row at the end with these values (the other columns empty); it becomes current.
    void Acrescenta(const std::vector<std::pair<std::string, DbValue>>& valores);
    void Remove(int linha);
    // Makes row `linha` current (the last when beyond).
    void Posiciona(int linha);
    // The rows in the order of the key column's values (stable).
    void OrdenaPelaChave();

private:
    size_t Coluna(std::string_view coluna) const;
    // The rows held again from the model, the current one kept.
    void Publica(int atual);
    // The model of the rows, taken from the rows held when first needed: a tree's query of a
    // hundred thousand lines is then held once, not twice, while nothing edits it.
    std::vector<DbRow>& Modelo() const;

    std::string chave_;
    std::string sql_;
    DbParams parametros_;
    std::vector<std::string> colunas_;
    mutable std::vector<DbRow> linhas_;
    mutable bool modelo_ = false;
};

}  // namespace pm
