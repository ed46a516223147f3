/*
 * Answers what a contributor's earlier services and a CPF's other contracts add up to in a month,
 * from maps filled on first need. Each sum first makes sure its month is read, then walks the
 * stored calculations not replaced by a pending one, followed by the pending ones, and filters
 * them again. Stored rows are kept by contributor and, apart, by CPF; pending ones sit in one map
 * that overrides both by key. A third record, of which calculations are stored and their
 * demonstrative, is filled by its own reads. After a commit, the caller must report what was
 * written or deleted, or the maps no longer match the tables.
 */
#include "platform/paycontrols/autonomo/TMemoriaMesAutonomo.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/autonomo/TLancamentoServico.h"

namespace pm {
namespace {

// The INSS and IR months and their sums, which the calculations' and the contracts' reads both
// select in this order from column `i` on.
void LeMesesESomas(const DbRow& l, size_t i, TMemoriaMesAutonomo::Calculo& c) {
    // The start is column 6 in the calculations' select and 4 in the contracts'; a column added
    // before these in either select moves the index its reader must pass.
    c.refInss = l[i].AsInt32();
    c.refIr = l[i + 1].AsInt32();
    c.baseInss = l[i + 2].AsCurrency();
    c.valorInss = l[i + 3].AsCurrency();
    c.baseIr = l[i + 4].AsCurrency();
    c.valorIr = l[i + 5].AsCurrency();
}

DbRows LeLinhasMemoria(DbContext& db, const std::string& sql, const DbParams& params) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    DbRows linhas = leitura.Query(sql, params);
    leitura.Commit();
    return linhas;
}

// The stored calculations with the alimony discounted on each.
constexpr const char* kCalculos =
    "select C.BDCODEMP, C.BDCODTER, C.BDCODSERV, C.BDDATASERV, C.BDHORASERV, C.BDDATAPAGSERV, C.BDREFINSSSERV, "
    "C.BDREFIRSERV, C.BDBASEINSS, C.BDVALORINSS, C.BDBASEIRSERV, C.BDVALORIR, "
    "(select coalesce(sum(V.BDVALOR), 0) from KPXF_BASE_CALC_TERC_VERBAS V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
    "where V.BDCODEMP = C.BDCODEMP and V.BDCODTER = C.BDCODTER and V.BDCODSERV = C.BDCODSERV and "
    "(B.BDCLAVER starting with '0.030.0.1' or B.BDCLAVER starting with '1.040.0.1')) "
    "from KPXF_BASE_CALC_TERC C where ";

// No date or time is selected, so these rows cannot be put in order: the sums over other contracts
// take the whole month.
constexpr const char* kContratos =
    "select BDCPF, BDCODEMP, BDCODTER, BDCODSERV, BDREFAPUINSS, BDREFAPUIRRF, BDBASEINSS, BDVALORINSS, BDBASEIRRF, BDVALORIRRF "
    "from KPXF_EMP_MV_AUT_CALC where ";

// Whether a service dated (data, hora) at company/code comes before another in the INSS month.
bool AntesInss(const TMemoriaMesAutonomo::Calculo& c, const TLancamentoServico& s) {
    // The order is strict, so a service does not come before itself and its own stored calculation
    // stays out of its sum. Times compare as text, which needs two-digit hours: "09:00" sorts
    // before "10:00", but "9:00" would sort after it.
    if (c.data.IsEmpty()) return false;
    if (c.data != s.data) return c.data < s.data;
    if (c.hora != s.hora) return c.hora < s.hora;
    if (c.empresa != s.empresa) return c.empresa < s.empresa;
    return c.servico < s.servico;
}

// The same in the IR month at one company: by payment date first.
bool AntesIr(const TMemoriaMesAutonomo::Calculo& c, const TLancamentoServico& s) {
    // A service of the 5th paid on the 20th comes after one of the 10th paid on the 15th. The
    // company is not compared because the caller has already kept to one.
    if (c.pagamento.IsEmpty() || c.data.IsEmpty()) return false;
    if (c.pagamento != s.pagamento) return c.pagamento < s.pagamento;
    if (c.data != s.data) return c.data < s.data;
    if (c.hora != s.hora) return c.hora < s.hora;
    return c.servico < s.servico;
}

}  // namespace

template <class F> void TMemoriaMesAutonomo::ParaCadaCalculo(int terceiro, F&& f) const {
    // A stored calculation with a pending one under its key is passed over, so a recalculated
    // service counts once, with its new figures, even if these moved it to another month.
    if (auto t = calculos_.find(terceiro); t != calculos_.end())
        for (const auto& [chave, c] : t->second)
            if (!pendentes_.count({chave.first, terceiro, chave.second})) f(c);
    for (const auto& [chave, c] : pendentes_)
        if (c.terceiro == terceiro) f(c);
}

template <class F> void TMemoriaMesAutonomo::ParaCadaContrato(const std::string& cpf, F&& f) const {
    // The match is by key alone: a pending calculation hides the stored one even when its CPF is
    // now different or empty.
    if (auto t = contratos_.find(cpf); t != contratos_.end())
        for (const auto& [chave, c] : t->second)
            if (!pendentes_.count(chave)) f(c);
    for (const auto& [chave, c] : pendentes_)
        if (c.cpf == cpf) f(c);
}

Currency TMemoriaMesAutonomo::BaseInssAnterior(const TLancamentoServico& s) {
    if (s.data.IsEmpty()) return {};
    const int mes = s.data.GetAnoMes();
    // The month must be read before the walk, which sees nothing but the maps.
    LeMes(s.terceiro, mes);
    Currency base;
    ParaCadaCalculo(s.terceiro, [&](const Calculo& c) {
        // The month is tested again because the map also holds other months, and rows read for
        // their IR month.
        if (c.refInss == mes && AntesInss(c, s)) base += c.baseInss;
    });
    return base;
}

void TMemoriaMesAutonomo::LeMes(int terceiro, int mes) {
    // The insert succeeds once per pair, so a month without rows is not queried again either. A
    // row with INSS month 202403 and IR month 202404 may be read for both, but it is kept by key
    // and counts once.
    if (mesesLidos_.insert({terceiro, mes}).second)
        LeCalculos("C.BDCODTER = ? and (C.BDREFINSSSERV = ? or C.BDREFIRSERV = ?)", {terceiro, mes, mes});
}

void TMemoriaMesAutonomo::LeMesContratos(const std::string& cpf, int mes) {
    if (mesesContratosLidos_.insert({cpf, mes}).second)
        LeContratos("BDCPF = ? and (BDREFAPUINSS = ? or BDREFAPUIRRF = ?)", {cpf, mes, mes});
}

bool TMemoriaMesAutonomo::TemCalculoGravado(int terceiro, int refInss) {
    LeMes(terceiro, refInss);
    auto t = calculos_.find(terceiro);
    if (t == calculos_.end()) return false;
    // Pending calculations are left out on purpose of this walk: just the stored map is searched.
    for (const auto& [chave, c] : t->second)
        if (c.refInss == refInss) return true;
    return false;
}

TCalculoAutonomoMGR::IrAnterior TMemoriaMesAutonomo::IrAnterior(const TLancamentoServico& s) {
    TCalculoAutonomoMGR::IrAnterior r;
    if (s.pagamento.IsEmpty()) return r;
    const int mes = s.pagamento.GetAnoMes();
    LeMes(s.terceiro, mes);
    ParaCadaCalculo(s.terceiro, [&](const Calculo& c) {
        // The IR month follows the payment date, so a service of March paid in April is summed
        // with April's.
        if (c.empresa != s.empresa || c.refIr != mes || !AntesIr(c, s)) return;
        r.bruto += c.baseIr;
        r.inss += c.valorInss;
        r.ir += c.valorIr;
        r.pensao += c.pensao;
        ++r.servicos;
    });
    return r;
}

Currency TMemoriaMesAutonomo::InssOutrosContratos(std::string_view documento, int refInss, int terceiro) {
    const std::string cpf(Trim(documento));
    if (cpf.empty()) return {};
    LeMesContratos(cpf, refInss);
    Currency base;
    ParaCadaContrato(cpf, [&](const Calculo& c) {
        // The contributor's own services are excluded here, as BaseInssAnterior sums them;
        // counting them in both would double the base.
        if (c.refInss == refInss && c.terceiro != terceiro) base += c.baseInss;
    });
    return base;
}

TKPXF_EMP_MV_AUT_CALCMGR::IrOutrosContratos TMemoriaMesAutonomo::IrOutrosContratos(std::string_view documento, int empresa,
                                                                                  int terceiro, int refIr) {
    TKPXF_EMP_MV_AUT_CALCMGR::IrOutrosContratos r;
    const std::string cpf(Trim(documento));
    if (cpf.empty()) return r;
    LeMesContratos(cpf, refIr);
    ParaCadaContrato(cpf, [&](const Calculo& c) {
        if (c.empresa != empresa || c.refIr != refIr || c.terceiro == terceiro) return;
        r.bruto += c.baseIr;
        r.inss += c.valorInss;
        r.ir += c.valorIr;
    });
    return r;
}

void TMemoriaMesAutonomo::Pendente(Calculo c) {
    // Trimmed like the documents the sums receive, since the CPFs are compared as exact text.
    c.cpf = std::string(Trim(c.cpf));
    // The key is built before the assignment moves the fields out of `c`. A second calculation of
    // the same service replaces the first.
    pendentes_[ChaveDe(c)] = std::move(c);
}

// If the service also has a stored calculation in the maps, that one counts again.
void TMemoriaMesAutonomo::Descarta(int empresa, int terceiro, int servico) { pendentes_.erase({empresa, terceiro, servico}); }

std::vector<TMemoriaMesAutonomo::Calculo> TMemoriaMesAutonomo::Pendentes() const {
    std::vector<Calculo> lista;
    for (const auto& [chave, c] : pendentes_) lista.push_back(c);
    return lista;
}

void TMemoriaMesAutonomo::Gravados(const std::vector<Calculo>& gravados) {
    for (const Calculo& c : gravados) {
        // The pending entry is not removed here; while it stays it hides the stored copy, so the
        // service is not counted twice, and once it is discarded the stored one takes its place.
        Guarda(c);
        GuardaContrato(c);
        armazenados_[ChaveDe(c)] = c.idDemonstrativo;
    }
}

void TMemoriaMesAutonomo::LeArmazenados(Transaction& leitura, const std::string& onde, const DbParams& params) {
    // Runs in the caller's transaction and leaves the commit to it. Rows are added to what is
    // already known; keys no longer found are not removed.
    Armazenados(leitura.Query("select C.BDCODEMP, C.BDCODTER, C.BDCODSERV, C.BDIDDEMONSTRATIVO from KPX_BASE_TSERVTERC S join "
                              "KPXF_BASE_CALC_TERC C on C.BDCODEMP = S.BDCODEMP and C.BDCODTER = S.BDCODTER and "
                              "C.BDCODSERV = S.BDCODSERV where " + onde,
                              params));
}

void TMemoriaMesAutonomo::LeArmazenado(Transaction& leitura, int empresa, int terceiro, int servico) {
    Armazenados(leitura.Query("select BDCODEMP, BDCODTER, BDCODSERV, BDIDDEMONSTRATIVO from KPXF_BASE_CALC_TERC where "
                              "BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                              {empresa, terceiro, servico}));
}

void TMemoriaMesAutonomo::Armazenados(const DbRows& linhas) {
    // A null demonstrative is kept as empty text, so the key still counts as stored.
    for (const DbRow& l : linhas.rows)
        armazenados_[{l[0].AsInt32(), l[1].AsInt32(), l[2].AsInt32()}] =
            l[3].IsNull() ? std::string() : std::string(Trim(l[3].AsString()));
}

std::string TMemoriaMesAutonomo::IdDemonstrativo(int empresa, int terceiro, int servico) const {
    // Empty means either not stored or stored without a demonstrative; Armazenado tells the two
    // apart.
    auto a = armazenados_.find({empresa, terceiro, servico});
    return a == armazenados_.end() ? std::string() : a->second;
}

void TMemoriaMesAutonomo::Excluidos(const std::vector<Chave>& chaves) {
    // The sums are dropped whole, not just for the deleted keys. The read marks must go with them:
    // a month still marked would not be read again and would sum as if it had no stored rows.
    // Pending calculations stay.
    for (const Chave& c : chaves) armazenados_.erase(c);
    calculos_.clear();
    contratos_.clear();
    cpfDoContrato_.clear();
    mesesLidos_.clear();
    mesesContratosLidos_.clear();
}

void TMemoriaMesAutonomo::Limpa() {
    Excluidos({});
    pendentes_.clear();
    armazenados_.clear();
}

void TMemoriaMesAutonomo::Guarda(const Calculo& c) { calculos_[c.terceiro][{c.empresa, c.servico}] = c; }

// A key stays under one CPF: a calculation stored again goes wherever its contributor's CPF now is.
void TMemoriaMesAutonomo::GuardaContrato(const Calculo& c) {
    // The copy under the former CPF goes first, or the contract would count for both CPFs.
    const Chave chave = ChaveDe(c);
    if (auto antes = cpfDoContrato_.find(chave); antes != cpfDoContrato_.end()) {
        contratos_[antes->second].erase(chave);
        cpfDoContrato_.erase(antes);
    }
    // With no CPF the former copy is gone and no new one is kept.
    if (c.cpf.empty()) return;
    contratos_[c.cpf][chave] = c;
    cpfDoContrato_[chave] = c.cpf;
}

void TMemoriaMesAutonomo::LeCalculos(const char* onde, const DbParams& params) {
    for (const DbRow& l : LeLinhasMemoria(db_, std::string(kCalculos) + onde, params).rows) {
        Calculo c;
        c.empresa = l[0].AsInt32();
        c.terceiro = l[1].AsInt32();
        c.servico = l[2].AsInt32();
        c.data = l[3].AsDate();
        // Trimmed because AntesInss and AntesIr compare the time as text, where padding would make
        // equal times differ.
        c.hora = std::string(Trim(l[4].AsString()));
        c.pagamento = l[5].AsDate();
        LeMesesESomas(l, 6, c);
        c.pensao = l[12].AsCurrency();
        Guarda(c);
    }
}

void TMemoriaMesAutonomo::LeContratos(const char* onde, const DbParams& params) {
    for (const DbRow& l : LeLinhasMemoria(db_, std::string(kContratos) + onde, params).rows) {
        Calculo c;
        c.cpf = std::string(Trim(l[0].AsString()));
        c.empresa = l[1].AsInt32();
        c.terceiro = l[2].AsInt32();
        c.servico = l[3].AsInt32();
        LeMesesESomas(l, 4, c);
        GuardaContrato(c);
    }
}

}  // namespace pm
