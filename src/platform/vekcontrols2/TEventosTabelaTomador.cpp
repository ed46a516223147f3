/*
 * Decides whether a taker of services calls for the S-1020 or S-1005 table event and runs the
 * generator for it. Both public methods read the taker's register in a short read transaction,
 * leave quietly when it gives no reason for an event, and hand over to Gera, which builds the
 * generator, lets the caller fill its parameters and executes it. Failures in the generator become
 * entries in the shared problem list, while errors in the reads before it reach the caller.
 */
#include "platform/vekcontrols2/TEventosTabelaTomador.h"

#include <fmt/format.h>

#include "platform/core/IListaProblemas.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TevtTabEstabZorel.h"
#include "platform/vekcontrols2/TevtTabLotacaoZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

namespace {

struct Tomador {
    std::string lotacao;
    int tipoLotacao = 0;
    std::string cnpj;
};

Tomador LeTomador(Transaction& t, int plano, int tomador) {
    const DbRows r = t.Query("select BDCODLOTACAO, BDCODLOT, BDCNPJTOM from KPX_BASE_TCUSTOM where BDCODCENTRO = ? and BDCODTPCC = ?",
                             {plano, tomador});
    // An unknown taker gives empty texts and kind 0, which both callers take as nothing to
    // declare.
    if (r.rows.empty()) return {};
    const DbRow& l = r.rows.front();
    return {std::string(Trim(l[0].AsString())), l[1].IsNull() ? 0 : l[1].AsInt32(), OnlyDigits(l[2].AsString())};
}

// Runs one generator, its failure told in the list: the entry it follows is already stored.
template <class Evento, class Prepara>
void Gera(DbContext& db, TComponent* owner, IListaProblemas& lista, const char* nome, Prepara prepara) {
    // The constructor and the parameter setting are inside the try as well, so a generator that
    // cannot even be built is reported like one that fails to run.
    try {
        Evento evento(db, owner);
        evento.FInconformidade = &lista;
        evento.FAltPosteriores = true;
        prepara(evento);
        evento.ExecuteTabela(false);
    } catch (const std::exception& erro) {
        lista.Problema(fmt::format("Evento {} não gerado: {}", nome, erro.what()));
    }
}

}  // namespace

bool TEventosTabelaTomador::Registrado(int empresa, int tipo, const std::string& chave) const {
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    // The event may be logged under the head company or one of its branches, so the search covers
    // the whole group. count(*) returns a row even when nothing matches, so front() has one to
    // read.
    const int matriz = LeEmpregadorESocial(t, empresa).empresa;
    return t.Query("select count(*) from KPX_ESOCIAL_TARQUIVO A join TEMPRESAS E on E.BDCODEMP = A.BDCODEMP "
                   "where (E.BDCODEMP = ? or E.BDCODMATRIZ = ?) and A.BDCODTIPO = ? and A.BDCHAVE = ? and A.BDSTATUS in (?, ?, ?, ?)",
                   {matriz, matriz, tipo, chave, kStatusEvtSolicitado, kStatusEvtGerado, kStatusEvtAceito, kStatusEvtEnviado})
               .rows.front()[0]
               .AsInt32() > 0;
}

void TEventosTabelaTomador::GeraLotacao(int empresa, int plano, int tomador, TDateTime_VEK data) {
    if (plano <= 0 || tomador <= 0) return;
    std::string lotacao;
    {
        // The block ends the read transaction before the generator starts its own work on the same
        // database.
        Transaction t(db_.Connection(), DbContext::ReadOptions());
        lotacao = LeTomador(t, plano, tomador).lotacao;
    }
    if (lotacao.empty()) return;
    Gera<TevtTabLotacaoZorel>(db_, owner_, lista_, "S-1020", [&](TevtTabLotacaoZorel& e) {
        // No look at Registrado here: this flag leaves it to the generator to pass over a lotação
        // that has not changed.
        e.FSomenteAlterados = true;
        e.FCodigoEmpresa = empresa;
        e.FCodCentroCusto = plano;
        e.FCodTpcc = tomador;
        e.FDataEvento = data;
    });
}

void TEventosTabelaTomador::GeraEstabelecimento(int empresa, int plano, int tomador, TDateTime_VEK data) {
    if (plano <= 0 || tomador <= 0) return;
    int filial = 0;
    std::string cnpj;
    {
        Transaction t(db_.Connection(), DbContext::ReadOptions());
        const Tomador dados = LeTomador(t, plano, tomador);
        if (dados.cnpj.empty() || (dados.tipoLotacao != 1 && dados.tipoLotacao != 21)) return;
        const int matriz = LeEmpregadorESocial(t, empresa).empresa;
        for (const DbRow& r : t.Query("select BDCODEMP, BDCNPJEMP from TEMPRESAS where BDCODEMP = ? or BDCODMATRIZ = ?",
                                      {matriz, matriz})
                                  .rows) {
            const std::string proprio = OnlyDigits(r[1].AsString());
            // The taker is the company itself, so there is no branch to declare. This holds
            // wherever the row comes in the result, even after another one has set filial.
            if (r[0].AsInt32() == empresa && proprio == dados.cnpj) return;  // the company itself
            if (proprio == dados.cnpj) filial = r[0].AsInt32();
        }
        cnpj = dados.cnpj;
    }
    if (filial == 0) {
        lista_.Problema(fmt::format("O tomador {} tem o CNPJ {}, que não é de um estabelecimento cadastrado da empresa {}: "
                                    "o evento S-1005 não foi gerado.",
                                    tomador, cnpj, empresa));
        return;
    }
    // The key is the registration type, 1 for a CNPJ, a colon and the 14 digits. It must match the
    // form stored in the log, or the event would go out again.
    if (Registrado(empresa, kEvtS1005, "1:" + cnpj)) return;
    Gera<TevtTabEstabZorel>(db_, owner_, lista_, "S-1005", [&](TevtTabEstabZorel& e) {
        e.FCodigoEmpresa = empresa;
        e.FCodEstabelecimento = filial;
        e.FDataEvento = data;
    });
}

}  // namespace pm
