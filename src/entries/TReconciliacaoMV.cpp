/*
 * Decides how one link's stored entries must change so that they name the links placed before it
 * in the order. Reconcilia first turns the earlier links into text keys, then walks the entries,
 * matches them by key and has Reconciliador record the messages and counts. Matched keys gather in
 * a set, and a last pass creates an entry for the earlier links whose key is not in it. That pass
 * has to come last, since the set is complete only once the entries are read. Decisions read the
 * input entries; changes go to the copy in the result.
 */
#include "entries/TReconciliacaoMV.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/CpfCnpj.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/core/TReferencia_VEK.h"

namespace pm {

namespace {

constexpr const char* kInclusoes = "Inclusões";
constexpr const char* kAlteracoes = "Alterações";
constexpr const char* kExclusoes = "Exclusões";

std::string Competencia(int yyyymm) { return TReferencia_VEK(yyyymm).GetParseToStr(FmtMonthYear); }
// The month steps go through TReferencia_VEK so that the year turns: 202401 less one month is
// 202312, where plain subtraction gives 202400.
int MesAnterior(int yyyymm) { return TReferencia_VEK(yyyymm).AddMonths(-1).GetAnoMesDB(); }
int MesSeguinte(int yyyymm) { return TReferencia_VEK(yyyymm).AddMonths(1).GetAnoMesDB(); }

// 5000 -> "5000", 5000.5 -> "5000.5", 0 -> "0".
std::string Decimal(Currency valor) {
    const int64_t raw = valor.Raw();
    // Raw amounts count ten-thousandths. The sign is set apart first, because -5000 / 10000 is 0
    // and -0.5 would lose its minus.
    const int64_t absoluto = raw < 0 ? -raw : raw;
    std::string texto = (raw < 0 ? "-" : "") + std::to_string(absoluto / 10000);
    int64_t fracao = absoluto % 10000;
    if (fracao == 0) return texto;
    // Adding 10000 and dropping the first digit keeps the leading zeros: 0.05 is raw 500, then
    // 10500, then "0500", and ends as "0.05".
    std::string casas = std::to_string(fracao + 10000).substr(1);
    while (!casas.empty() && casas.back() == '0') casas.pop_back();
    return texto + "." + casas;
}

// A third party's document is left out of the key, so a stored entry that carries one still
// matches. A manual employer has code 0 and keeps its digits, which tell it from others of the
// same category.
std::string Cnpj(const std::string& cnpj, int empresa, int codigo) {
    return empresa == 0 && codigo != 0 ? std::string() : StripDocumentMask(cnpj);
}

// What the entries before it decided, one entry at a time.
class Reconciliador {
public:
    explicit Reconciliador(TReconciliacaoMV& r) : r_(r) {}

    void Mensagem(TTipoMensagemMV tipo, const char* grupo, std::string texto, int tipoLog, int entrada, int nova = -1) {
        r_.mensagens.push_back({tipo, grupo, std::move(texto), tipoLog, entrada, nova});
    }
    void AddInconsAltRefInicial(int i, int antiga, int nova) {
        Mensagem(TTipoMensagemMV::Atencao, kAlteracoes,
                 std::string(nova < antiga ? "Antecipada" : "Postergada") + " competência inicial de " + Competencia(antiga) +
                     " para " + Competencia(nova) + ".",
                 1, i);
        ++r_.contadores.FQtdAlt;
        r_.entradas[static_cast<size_t>(i)].refIni = nova;
        r_.destinos[static_cast<size_t>(i)] = TDestinoEntradaMV::Alterada;
    }
    // A new final of 0 reopens the entry and counts as an alteration; another value counts as a
    // closing, also when it replaces an earlier final.
    void AddInconsAltRefFinal(int i, int antiga, int nova) {
        std::string texto = nova == 0     ? std::string("Removida competência final.")
                            : antiga == 0 ? "Preenchida competência final com " + Competencia(nova) + "."
                                          : "Alterada competência final de " + Competencia(antiga) + " para " +
                                                Competencia(nova) + ".";
        Mensagem(TTipoMensagemMV::Atencao, kAlteracoes, std::move(texto), 1, i);
        ++(nova == 0 ? r_.contadores.FQtdAlt : r_.contadores.FQtdEnc);
        r_.entradas[static_cast<size_t>(i)].refFim = nova;
        r_.destinos[static_cast<size_t>(i)] = TDestinoEntradaMV::Alterada;
    }
    void AddInconsExcDuplicidade(int i) { Exclui(i, "Excluído lançamento duplicado."); }
    void AddInconsExcPosterior(int i) { Exclui(i, "Excluído lançamento incompatível com a ordem configurada."); }
    void AddInconsIgnManualSemIni(int i) { Mensagem(TTipoMensagemMV::Informativo, kInclusoes, "Ignorado lançamento manual.", 0, i); }
    void AddInconsIgnManualAposFim(int fin) {
        Mensagem(TTipoMensagemMV::Informativo, kInclusoes,
                 "Ignorado lançamento manual após a referência final (" + Competencia(fin) + ").", 0, -1);
    }
    // The list reads "competência, base e valor" for three items; a single one takes no joiner,
    // since d == 0 is tested first. The caller writes the new figures and the destino.
    void AddInconsAltManual(int i, const std::vector<std::string>& diferencas) {
        std::string lista;
        for (size_t d = 0; d < diferencas.size(); ++d)
            lista += (d == 0 ? "" : d + 1 == diferencas.size() ? " e " : ", ") + diferencas[d];
        Mensagem(TTipoMensagemMV::Atencao, kAlteracoes, "Modificado " + lista + " do lançamento.", 1, i);
        ++r_.contadores.FQtdAlt;
    }
    void AddInconsInclusao(int nova) {
        Mensagem(TTipoMensagemMV::Informativo, kInclusoes, "Incluído lançamento.", 0, -1, nova);
        ++r_.contadores.FQtdInc;
    }

private:
    void Exclui(int i, const char* texto) {
        Mensagem(TTipoMensagemMV::Atencao, kExclusoes, texto, 2, i);
        ++r_.contadores.FQtdDel;
        r_.destinos[static_cast<size_t>(i)] = TDestinoEntradaMV::Excluida;
    }

    TReconciliacaoMV& r_;
};

// What an earlier manual link asks for. Its chave has zero figures, as in anteriores, so that an
// entry matched by GetChaveOrdemPK is marked in casadas under the key the last pass looks up.
struct ManualDaOrdem {
    std::string chave;
    Currency base;
    Currency valor;
};

}  // namespace

TContadoresMV& TContadoresMV::operator+=(const TContadoresMV& o) {
    FQtdOcorr += o.FQtdOcorr;
    FQtdInc += o.FQtdInc;
    FQtdAlt += o.FQtdAlt;
    FQtdEnc += o.FQtdEnc;
    FQtdDel += o.FQtdDel;
    return *this;
}

// Figures are part of the key: an entry with a base of 5000 ends in ".5000.0" and misses an
// earlier link's key, which ends in ".0.0". Such an entry can still be found through
// GetChaveOrdemPK.
std::string TReconciliacaoMV::GetChaveOrdem(const std::string& cnpj, int categoria, int empresa, int codigo, Currency base,
                                            Currency valor) {
    return Cnpj(cnpj, empresa, codigo) + "." + std::to_string(categoria) + "." + std::to_string(empresa) + "." +
           std::to_string(codigo) + "." + Decimal(base) + "." + Decimal(valor);
}

std::string TReconciliacaoMV::GetChaveOrdemPK(const std::string& cnpj, int categoria, int empresa, int codigo) {
    return "PK." + Cnpj(cnpj, empresa, codigo) + "." + std::to_string(categoria) + "." + std::to_string(empresa) + "." +
           std::to_string(codigo);
}

TPeriodoMV TReconciliacaoMV::BuscaPeriodo(const TParametrosMV& p, Currency base, Currency valor) {
    return p.novaAutomacao && (base + valor).IsZero() ? p.automacao : p.manual;
}

// 5 to 8 map to themselves, so a second pass changes nothing; IsOcorrenciaCorreta rests on this.
int TReconciliacaoMV::OcorrenciaMultiplosVinculos(int ocorrencia) {
    switch (ocorrencia) {
        case 0:
        case 1: return 5;
        case 2: return 6;
        case 3: return 7;
        case 4: return 8;
        default: return ocorrencia;
    }
}

TMensagemMV TReconciliacaoMV::AddInconsAltOcorrencia(int antiga, int nova) {
    return {TTipoMensagemMV::Atencao, kAlteracoes,
            "Alterado grau de risco de " + std::to_string(antiga) + " para " + std::to_string(nova) + ".", 1, -1, -1};
}

TReconciliacaoMV TReconciliacaoMV::Reconcilia(const std::vector<TVinculoOrdemMV>& ordem, size_t posicao,
                                              const std::vector<TEntradaMV>& entradas, const TParametrosMV& p) {
    TReconciliacaoMV r;
    r.entradas = entradas;
    r.destinos.assign(entradas.size(), TDestinoEntradaMV::Inalterada);
    Reconciliador rec(r);

    // The links before this one: their keys, and for the manual ones the figures typed.
    std::set<std::string> anteriores;
    std::map<std::string, ManualDaOrdem> manuais;
    for (size_t i = 0; i < posicao && i < ordem.size(); ++i) {
        const TVinculoOrdemMV& v = ordem[i];
        const std::string chave = GetChaveOrdem(v.cnpj, v.categoria, v.empresa, v.codigo, Currency(), Currency());
        anteriores.insert(chave);
        if (v.Manual()) manuais[GetChaveOrdemPK(v.cnpj, v.categoria, v.empresa, v.codigo)] = {chave, v.base, v.valor};
    }

    std::set<std::string> casadas;
    for (size_t n = 0; n < entradas.size(); ++n) {
        const int i = static_cast<int>(n);
        const TEntradaMV& e = entradas[n];
        TPeriodoMV periodo = BuscaPeriodo(p, e.base, e.valor);
        // A contract ended before the period pulls the final back: with a start of 202401 and a
        // termination in 202311, a matched entry begun by 202401 ends at 202311.
        const bool rescindidoAntes = e.rescisaoVinc != 0 && e.rescisaoVinc < periodo.ini;
        if (rescindidoAntes) periodo.fin = e.rescisaoVinc;
        const bool admitidoDepois = e.admissaoVinc != 0 && e.admissaoVinc > periodo.ini;
        // No month before the admission is asked for: a start of 202401 becomes 202405 for a
        // contract admitted then.
        if (admitidoDepois) periodo.ini = e.admissaoVinc;
        const int ini = periodo.ini;
        const int fin = periodo.fin;
        // The entries created below fill colVinc or terVinc and leave the other 0, so the sum is
        // the code in use.
        const std::string chave = GetChaveOrdem(e.cnpj, e.categoria, e.empVinc, e.colVinc + e.terVinc, e.base, e.valor);

        if (anteriores.contains(chave) && (!p.terceiro || ini != 0)) {
            // The entry names an earlier link: it takes the period.
            if (!casadas.insert(chave).second) {
                // The first entry of a key is kept; a later one with the same key finds it in
                // casadas and goes.
                rec.AddInconsExcDuplicidade(i);
            } else if (ini == 0) {
                rec.AddInconsIgnManualSemIni(i);
            } else if (e.refIni > ini) {
                rec.AddInconsAltRefInicial(i, e.refIni, ini);
            } else if (e.refFim != fin) {
                rec.AddInconsAltRefFinal(i, e.refFim, fin);
            }
            // else the entry already fits the order: nothing is told
            continue;
        }
        if (e.refIni >= ini) {
            const auto manual = manuais.find(GetChaveOrdemPK(e.cnpj, e.categoria, e.empVinc, e.colVinc + e.terVinc));
            if (manual != manuais.end()) {
                // An entry of an employer typed by hand: it takes the figures typed for it.
                const ManualDaOrdem& m = manual->second;
                if (!casadas.insert(m.chave).second) {
                    rec.AddInconsExcDuplicidade(i);
                    continue;
                }
                if (ini == 0) {
                    rec.AddInconsIgnManualSemIni(i);
                    continue;
                }
                std::vector<std::string> diferencas;
                if (e.refIni != ini || e.refFim != fin) diferencas.emplace_back("competência");
                if (e.base != m.base) diferencas.emplace_back("base");
                if (e.valor != m.valor) diferencas.emplace_back("valor");
                if (diferencas.empty()) continue;  // it already fits the order: nothing is told
                rec.AddInconsAltManual(i, diferencas);
                TEntradaMV& alterada = r.entradas[n];
                if (ini < alterada.refIni) alterada.refIni = ini;
                alterada.refFim = fin;
                alterada.base = m.base;
                alterada.valor = m.valor;
                r.destinos[n] = TDestinoEntradaMV::Alterada;
                continue;
            }
        }
        // Not in the order.
        if (admitidoDepois || rescindidoAntes) continue;
        // An entry begun earlier keeps its past: with a start of 202401, one open since 202306 is
        // closed at 202312, and one already ended in 202311 stays.
        if (e.refIni < ini) {
            if (e.refFim != 0 && e.refFim < ini) continue;
            rec.AddInconsAltRefFinal(i, e.refFim, MesAnterior(ini));
        } else if (fin == 0 || (e.refFim != 0 && e.refFim <= fin)) {
            // It lies wholly within the period, which is open-ended or ends no sooner than the
            // entry.
            rec.AddInconsExcPosterior(i);
        } else {
            // It runs past the final, so the months after it are kept: an entry from 202403 with a
            // final of 202406 now starts at 202407.
            rec.AddInconsAltRefInicial(i, e.refIni, MesSeguinte(fin));
        }
    }

    // Each earlier link without an entry gets one.
    for (size_t j = 0; j < posicao && j < ordem.size(); ++j) {
        const TVinculoOrdemMV& v = ordem[j];
        if (casadas.contains(GetChaveOrdem(v.cnpj, v.categoria, v.empresa, v.codigo, Currency(), Currency()))) continue;
        // A manual employer's entry carries the figures typed for it, and only those.
        const Currency base = v.Manual() ? v.base : Currency();
        const Currency valor = v.Manual() ? v.valor : Currency();
        const TPeriodoMV periodo = BuscaPeriodo(p, base, valor);
        // A final before the start leaves no month to cover, so the link gets a message in place
        // of an entry.
        if (periodo.fin != 0 && periodo.fin < periodo.ini) {
            rec.AddInconsIgnManualAposFim(periodo.fin);
            continue;
        }
        TEntradaMV nova;
        nova.refIni = periodo.ini;
        nova.refFim = periodo.fin;
        nova.cnpj = v.cnpj;
        nova.categoria = v.categoria;
        nova.empVinc = v.empresa;
        // A link without a company puts its code in terVinc; for a manual employer that code is 0,
        // and the document identifies it.
        nova.colVinc = v.empresa != 0 ? v.codigo : 0;
        nova.terVinc = v.empresa != 0 ? 0 : v.codigo;
        nova.base = base;
        nova.valor = valor;
        r.novas.push_back(nova);
        rec.AddInconsInclusao(static_cast<int>(r.novas.size()) - 1);
    }
    return r;
}

}  // namespace pm
