/*
 * Stores a batch of calculated normal payrolls, each as a header, its pay items and one detail
 * line per item. What eSocial was told of the calculations already stored is read first, because
 * replacing a payroll deletes the row that holds it. Then each calculation deletes its stored
 * rows, if there are any, and inserts the new ones with that eSocial data carried over. Nothing is
 * committed here, so a failure leaves the caller to undo the whole batch.
 */
#include "platform/paycontrols/calculo/GravaFolhaNormal.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "platform/db/DbColumn.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

constexpr int kTamanhoDetalhe = 500;  // BDDETALHEFND

// What eSocial was told of a stored calculation: a recalculation replaces the calculation, not
// the statement that declared it (its exclusion is asked by this identifier).
struct EnvioESocial {
    DbValue idDemonstrativo;
    DbValue tipoEvento;
    // The defaults serve a calculation that was not stored before: nothing sent yet.
    DbValue enviou = DbValue("FALSE");
    DbValue enviouPagamento = DbValue("FALSE");
};

// The calculations already stored among those of the batch, read per company and competence.
std::map<std::tuple<int, int, int>, EnvioESocial> Armazenados(Transaction& t, const std::vector<TFolhaNormalCalculada>& calculos) {
    // A set, so 300 calculations of one company and competence take one query instead of 300.
    std::set<std::pair<int, int>> empresas;
    for (const auto& c : calculos) empresas.emplace(c.empresa, c.referencia);
    std::map<std::tuple<int, int, int>, EnvioESocial> armazenados;
    // A null flag is read as 'FALSE', the same value a new calculation starts with.
    Statement consulta(t, "select BDCODCOL, BDIDDEMONSTRATIVO, BDTIPOEVT, coalesce(BDENVIOUESOCIAL, 'FALSE'), "
                          "coalesce(BDENVIOUPGTOESOCIAL, 'FALSE') from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ?");
    for (const auto& [empresa, referencia] : empresas)
        for (const DbRow& row : consulta.Query({empresa, referencia}).rows)
            armazenados.emplace(std::tuple{empresa, row[0].AsInt32(), referencia}, EnvioESocial{row[1], row[2], row[3], row[4]});
    return armazenados;
}

// The text cut to the column's characters, never inside a character.
std::string Corta(const std::string& texto) {
    // Counts bytes. In UTF-8 the bytes after a character's first have the form 10xxxxxx, so the
    // cut steps back while it would fall on one. If a two-byte character takes bytes 499 and 500,
    // counted from 0, the cut moves from 500 to 499 and drops it whole.
    size_t fim = std::min(texto.size(), static_cast<size_t>(kTamanhoDetalhe));
    while (fim < texto.size() && fim > 0 && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) --fim;
    return texto.substr(0, fim);
}

}  // namespace

void GravaFolhaNormal(Transaction& t, const std::vector<TFolhaNormalCalculada>& calculos) {
    if (calculos.empty()) return;
    // Read once, before anything is written: a calculation inserted by this loop is not in the
    // map. The batch must therefore hold each company, employee and competence once, as a second
    // one would be inserted without deleting the first.
    const auto armazenados = Armazenados(t, calculos);
    const char* chave = " where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?";
    // Detail, items and header are deleted in the reverse of the order in which they are inserted.
    Statement excluiDetalhe(t, std::string("delete from KPXF_EMP_TVERBAFN_DET") + chave);
    Statement excluiVerbas(t, std::string("delete from KPXF_EMP_TVERBAFN") + chave);
    Statement excluiFolha(t, std::string("delete from KPXF_EMP_TFOLHANORMAL") + chave);
    Statement folha(t,
                    "insert into KPXF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN, BDLIQUIDO, BDSALBASEFN, "
                    "BDBINSSFN, BDINSSFN, BDBFGTSFN, BDFGTSFN, BDBIRRFFN, BDIRRFFN, BDALIQIRRFFN, BDSALFAMFN, BDBRAISFN, "
                    "BDDEPFN, BDTOTPROVFN, BDTOTDESCFN, BDFOLHAAUTOMATICA, BDIDDEMONSTRATIVO, BDTIPOEVT, BDENVIOUESOCIAL, "
                    "BDENVIOUPGTOESOCIAL) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    Statement verba(t,
                    "insert into KPXF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDREFAUXVFN, BDVALVFN, "
                    "BDTIPOCODVFN) values (?, ?, ?, ?, ?, ?, ?, ?)");
    Statement detalhe(t,
                      "insert into KPXF_EMP_TVERBAFN_DET (BDCODEMP, BDCODCOL, BDREFFN, BDITEMFND, BDCODVER, BDREFVFND, "
                      "BDREFAUXVFND, BDVALVFND, BDTIPODETFND, BDORDEMDETALHE, BDDETALHEFND) "
                      "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?)");
    for (const TFolhaNormalCalculada& c : calculos) {
        const DbParams k{c.empresa, c.colaborador, c.referencia};
        const auto armazenado = armazenados.find({c.empresa, c.colaborador, c.referencia});
        const EnvioESocial envio = armazenado != armazenados.end() ? armazenado->second : EnvioESocial{};
        // The deletes run only for a key found stored, which spares three statements for each new
        // payroll.
        if (armazenado != armazenados.end()) {
            excluiDetalhe.Run(k);
            excluiVerbas.Run(k);
            excluiFolha.Run(k);
        }
        const TValoresMesCalc& m = c.resultado.valores;
        folha.Run({c.empresa, c.colaborador, c.referencia, c.dataPagamento, m.liquido, m.salarioBase, m.baseInss, m.inss,
                   m.baseFgts, m.fgts, m.baseIr, m.ir, m.aliquotaIr, m.salarioFamilia, m.baseRais, m.deducaoDependentes,
                   m.proventos, m.descontos, c.automatica, envio.idDemonstrativo, envio.tipoEvento, envio.enviou,
                   envio.enviouPagamento});
        // Numbers the detail lines from 1 within each payroll, so two items of the same code still
        // get different numbers.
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
