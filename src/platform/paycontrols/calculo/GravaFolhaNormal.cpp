#include "platform/paycontrols/calculo/GravaFolhaNormal.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/db/DbColumn.h"
#include "platform/db/DbRows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

constexpr int kTamanhoDetalhe = 500;  // BDDETALHEFND

constexpr size_t kCodigosPorConsulta = 100;

// The calculations already stored among those of the batch, asked for the batch's employees alone
// (a run commits many small batches of a company whose stored month keeps growing).
std::set<std::tuple<int, int, int>> Armazenados(Transaction& t, const std::vector<TFolhaNormalCalculada>& calculos) {
    std::map<std::pair<int, int>, std::vector<int>> porEmpresa;
    for (const auto& c : calculos) porEmpresa[{c.empresa, c.referencia}].push_back(c.colaborador);
    std::set<std::tuple<int, int, int>> armazenados;
    for (const auto& [chave, colaboradores] : porEmpresa) {
        for (size_t inicio = 0; inicio < colaboradores.size(); inicio += kCodigosPorConsulta) {
            const size_t fim = std::min(colaboradores.size(), inicio + kCodigosPorConsulta);
            std::string sql = "select BDCODCOL from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ? and BDCODCOL in (";
            DbParams params{chave.first, chave.second};
            for (size_t i = inicio; i < fim; ++i) {
                sql += i == inicio ? "?" : ", ?";
                params.emplace_back(colaboradores[i]);
            }
            for (const DbRow& row : t.Query(sql + ")", params).rows)
                armazenados.emplace(chave.first, row[0].AsInt32(), chave.second);
        }
    }
    return armazenados;
}

// The text cut to the column's characters, never inside a character.
std::string Corta(const std::string& texto) {
    size_t fim = std::min(texto.size(), static_cast<size_t>(kTamanhoDetalhe));
    while (fim < texto.size() && fim > 0 && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) --fim;
    return texto.substr(0, fim);
}

}  // namespace

void GravaFolhaNormal(Transaction& t, const std::vector<TFolhaNormalCalculada>& calculos) {
    if (calculos.empty()) return;
    const auto armazenados = Armazenados(t, calculos);
    const char* chave = " where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?";
    // Prepared only for a batch that replaces stored calculations: a run's batches mostly do not.
    std::vector<Statement> exclui;
    Statement folha(t,
                    "insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN, BDLIQUIDO, BDSALBASEFN, "
                    "BDBINSSFN, BDINSSFN, BDBFGTSFN, BDFGTSFN, BDBIRRFFN, BDIRRFFN, BDALIQIRRFFN, BDSALFAMFN, BDBRAISFN, "
                    "BDDEPFN, BDTOTPROVFN, BDTOTDESCFN, BDFOLHAAUTOMATICA) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?)");
    Statement verba(t,
                    "insert into KPXF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDREFAUXVFN, BDVALVFN, "
                    "BDTIPOCODVFN) values (?, ?, ?, ?, ?, ?, ?, ?)");
    Statement detalhe(t,
                      "insert into KPXF_EMP_TVERBAFN_DET (BDCODEMP, BDCODCOL, BDREFFN, BDITEMFND, BDCODVER, BDREFVFND, "
                      "BDREFAUXVFND, BDVALVFND, BDTIPODETFND, BDORDEMDETALHE, BDDETALHEFND) "
                      "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?)");
    for (const TFolhaNormalCalculada& c : calculos) {
        const DbParams k{c.empresa, c.colaborador, c.referencia};
        if (armazenados.contains({c.empresa, c.colaborador, c.referencia})) {
            // Detail lines, verbas, header: the order the foreign keys allow.
            if (exclui.empty())
                for (const char* tabela : {"KPXF_EMP_TVERBAFN_DET", "KPXF_EMP_TVERBAFN", "KPXF_EMP_TFOLHANORMAL"})
                    exclui.emplace_back(t, std::string("delete from ") + tabela + chave);
            for (Statement& e : exclui) e.Run(k);
        }
        const TValoresMesCalc& m = c.resultado.valores;
        folha.Run({c.empresa, c.colaborador, c.referencia, c.dataPagamento, m.liquido, m.salarioBase, m.baseInss, m.inss,
                   m.baseFgts, m.fgts, m.baseIr, m.ir, m.aliquotaIr, m.salarioFamilia, m.baseRais, m.deducaoDependentes,
                   m.proventos, m.descontos, c.automatica});
        int item = 0;
        for (const TVerbaCalc& v : c.resultado.verbas) {
            verba.Run({c.empresa, c.colaborador, c.referencia, v.codigo, v.referencia, v.referenciaAuxiliar, v.valor,
                       static_cast<int>(v.tipo)});
            detalhe.Run({c.empresa, c.colaborador, c.referencia, ++item, v.codigo, v.referencia, v.referenciaAuxiliar, v.valor,
                         Corta(v.detalhe)});
        }
    }
}

}  // namespace pm
