#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/paycontrols/autonomo/TLancamentoContabilAutonomo.h"
#include "platform/paycontrols/autonomo/TLancamentoServico.h"
#include "platform/paycontrols/autonomo/TTercMGR.h"
#include "platform/paycontrols/autonomo/TTerc_FgtsGpsMGR.h"
#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"
#include "platform/paycontrols/calculo/TCalculo.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/model/TContabilizacaoMGR.h"
#include "platform/paycontrols/model/TVerbasCalc.h"
#include "platform/paycontrols/statutory/SelfEmployedService.h"

namespace pm {

class TCatalogoVerbas;
class TMemoriaMesAutonomo;
struct TTabelasFolhaMes;

// One calculated service: what was read for it and what it withholds.
struct TResultadoAutonomo {
    TLancamentoServico servico;
    TTerceiroAutonomo terceiro;
    TTerc_FgtsGps fgtsGps;
    bool transporte = false;
    // What the month already based before this service.
    Currency baseInssOutrosVinculos;     // other employment links
    Currency baseIrOutrosVinculos;
    Currency baseInssOutrosContratos;    // other contracts of the CPF
    Currency baseInssServicosAnteriores; // the contributor's earlier services of the competence
    int dependentesIr = 0;
    SelfEmployedServiceResult calculo;
    TVerbasCalc verbas;
    Currency liquido;
    std::string idDemonstrativo;  // of a stored calculation recalculated: its eSocial demonstrative stays
    // Its accounting entries, when the run collects them.
    std::vector<TLancamentoContabilAutonomo> lancamentos;

    // INSS base of the month: what the others based plus this service's part.
    Currency BaseInssMes() const {
        return baseInssOutrosVinculos + baseInssOutrosContratos + baseInssServicosAnteriores + calculo.inssBase;
    }
};

// The self-employed services (RPA) over a cursor of service entries: per service, INSS of the
// contributor at 11 % up to the ceiling with the month's other links, other contracts of the CPF
// and earlier services; SEST and SENAT of carriers; IRRF of the payment month at the company. Stored
// in KPXF_BASE_CALC_TERC with its verbas and the memory of the CPF's contracts
// (KPXF_EMP_MV_AUT_CALC), all in the commit's transaction.
class TCalculo_Autonomo : public TCalculo {
public:
    // Pay items of the calculation.
    static constexpr int kVerbaServico = 520;
    static constexpr int kVerbaInss = 521;
    static constexpr int kVerbaSest = 522;
    static constexpr int kVerbaSenat = 523;
    static constexpr int kVerbaIrrf = 524;
    // ISS withheld at the rate of the service (its municipal activity's, or the company's).
    static constexpr int kVerbaIss = 525;
    // The calculation checklist's kind of the services (the IR reduction covers it or not).
    static constexpr int kTipoCheckListServicos = 2;

    TCalculo_Autonomo(DbContext& db, TComponent* owner, std::string_view dataModule, std::string_view dataSet,
                      std::string_view tabela, int flag1, int flag2);
    ~TCalculo_Autonomo() override;
    static std::unique_ptr<TCalculo_Autonomo> Create(DbContext& db, TComponent* owner, std::string_view dataModule,
                                                     std::string_view dataSet, std::string_view tabela, int flag1, int flag2) {
        return std::make_unique<TCalculo_Autonomo>(db, owner, dataModule, dataSet, tabela, flag1, flag2);
    }

    // The calculation of a service entry being saved (its screen stores the entry with it).
    void SetCalcLancamento(bool lancamento) { calcLancamento_ = lancamento; }
    // The entry as its screen holds it, not stored yet: Select_Calc selects it alone and the
    // calculation reads it from here (nullopt: from the table).
    void SetServicoMemoria(std::optional<TLancamentoServico> servico) { memoria_ = std::move(servico); }
    // A caller that calculates one service in memory after another, storing each through this
    // engine (a file import), keeps what was read across its selections: registers, links and the
    // contributors' months, which it keeps up to date.
    void SetMantemLeituras(bool mantem) { mantemLeituras_ = mantem; }
    // The entry in memory is stored under `codigo` (a new one takes its code only then): its
    // pending calculation goes with that code.
    void DefineCodigoServico(int codigo);

    // Selects the service entries of the selection (its services, companies, contributors - the
    // selection's employees -, the class of the contributor's register and the service's centre or
    // taker) dated from its first to its last day, in date order; the competence a run's company
    // data is read at is the selection's (none: the last day's). Unions and functions the services
    // do not have: Error.
    void Select_Calc(const TSelecaoCalculo& selecao, TTabelasCalculo& tabelas, TParCalculo& par) override;
    bool TemServico() const { return atual_ < servicos_.size(); }
    // The service the cursor stands on (a general run walks them in date order).
    int getCodEmp() const { return TemServico() ? servicos_[atual_].empresa : 0; }
    int getCodTer() const { return TemServico() ? servicos_[atual_].terceiro : 0; }
    int getCodServ() const { return TemServico() ? servicos_[atual_].servico : 0; }
    TDateTime_VEK getDataServ() const { return TemServico() ? servicos_[atual_].data : TDateTime_VEK(); }
    int QuantidadeServicos() const { return static_cast<int>(servicos_.size()); }
    void ProximoServico() {
        if (TemServico()) ++atual_;
    }

    // Calculates the current service from its entry and its verbas.
    void Execute() override;
    // Recalculates it with the grid's verbas: the earnings and discounts as left there, the
    // withholdings computed again.
    void ExecuteCalc(const TListaVerbasGrid& lista);
    void FreeCalc() override;
    int Pendentes() const override { return static_cast<int>(pendentes_.size()); }
    // The last service calculated must not be stored: its pending calculation goes.
    void DescartaUltimo();

    // The last run's result; null after an error or FreeCalc.
    const TResultadoAutonomo* GetResultado() const { return ultimo_ ? &*ultimo_ : nullptr; }
    TVerbasCalc GetVerbasCalc() const { return ultimo_ ? ultimo_->verbas : TVerbasCalc(); }
    Currency GetLiquido() const { return ultimo_ ? ultimo_->liquido : Currency(); }
    TContabilizacaoMGR* Contabilizacao() override { return FBuscaContab ? &contabilizacao_ : nullptr; }
    TContabilizacaoMGR& GetContabilizacao() { return contabilizacao_; }
    void ClearContabilizacao() { contabilizacao_.ClearContabilizacao(); }
    // The contributor's register, whether his link holds a class, and his FGTS/GPS row of a
    // competence, read once per selection: a run stores none of them, and each of his services
    // needs them.
    const std::optional<TTerceiroAutonomo>& Terceiro(int terceiro);
    bool TemClasse(int terceiro);
    const TTerc_FgtsGps& FgtsGps(int terceiro, int competencia);
    // Whether the service's calculation is stored (the selection's stored ones and those committed
    // since).
    bool Armazenado(int empresa, int terceiro, int servico) const;
    // The contributor's links in force in the competence whose record has no calculation stored
    // (TTerc_MVincMGR::Select_VincSemCalc); the links read once per selection.
    std::vector<TTerc_MVincMGR::TVinculoSemCalculo> VinculosSemCalculoMes(int terceiro, int competencia);

    bool FBuscaContab = true;
    bool FBuscaVerbas = true;

    // The stored calculation of a service, its verbas and its memory among the CPF's contracts,
    // in the caller's transaction.
    static void ExcluiCalc(Transaction& t, int empresa, int terceiro, int servico);
    // The stored calculations of the company's services the last selection holds, deleted in
    // `transacao`; the statements they had sent, for their exclusion after them.
    std::vector<TCalculoExcluido> ExcluiArmazenados(Transaction& transacao, int empresa,
                                                    const std::vector<int>& colaboradores) override;

protected:
    void Grava(Transaction& transacao) override;
    void Descarta() override;

private:
    struct Chave {
        int empresa = 0, terceiro = 0, servico = 0;
        TDateTime_VEK data;
    };
    // The earnings and discounts of the service (its entry, or the grid) before the withholdings.
    struct Verbas {
        std::vector<TVerbaCalc> itens;
        Currency baseInss, baseIr, pensao;
    };
    void Calcula(const TListaVerbasGrid* grade);
    Verbas VerbasDoServico(const TLancamentoServico& servico, const TListaVerbasGrid* grade) const;
    const TTabelasFolhaMes& Tabelas(int competencia);
    // The other links' INSS and IR bases of company, contributor and competence, read once per
    // selection: a run stores none of them.
    std::pair<Currency, Currency> OutrosVinculos(int empresa, int terceiro, int competencia);
    void RetiraPendente(int empresa, int terceiro, int servico);
    TVerbaCalc Verba(int codigo, Currency valor, std::string detalhe = {}) const;

    bool calcLancamento_ = false;
    bool mantemLeituras_ = false;
    std::optional<TLancamentoServico> memoria_;
    std::vector<Chave> servicos_;
    size_t atual_ = 0;
    std::unique_ptr<TCatalogoVerbas> catalogo_;
    std::map<int, std::unique_ptr<TTabelasFolhaMes>> tabelasMes_;
    std::optional<TResultadoAutonomo> ultimo_;
    std::map<int, std::optional<TTerceiroAutonomo>> terceiros_;
    std::map<int, bool> comClasse_;
    std::map<std::pair<int, int>, TTerc_FgtsGps> fgtsGps_;
    std::map<std::tuple<int, int, int>, std::pair<Currency, Currency>> vinculos_;
    std::map<std::pair<int, int>, std::vector<TTerc_MVincMGR::TVinculoMes>> vinculosMes_;
    // The selection's contributors with a link entered (read with the selection): the others'
    // links need no read. Without a selection read, every contributor's are read.
    std::optional<std::set<int>> comVinculos_;
    // The FGTS/GPS rows of the selection's contributors (read with the selection; without it,
    // each contributor's row of a competence when asked).
    std::optional<std::map<int, TTerc_FgtsGpsMGR::Historico>> fgtsGpsDaSelecao_;
    bool PodeTerVinculos(int terceiro) const { return !comVinculos_ || comVinculos_->count(terceiro) > 0; }
    // The selection's entries and the verbas entered on them (read with the selection; without
    // it, each service's when calculated).
    std::map<std::tuple<int, int, int>, TLancamentoServico> lancados_;
    std::map<std::tuple<int, int, int>, std::vector<TVerbaGrid>> verbasLancadas_;
    bool verbasLidas_ = false;
    std::vector<TResultadoAutonomo> pendentes_;
    // What each contributor's month holds, pending calculations included; shared with the commit
    // of the transaction they are written in.
    std::shared_ptr<TMemoriaMesAutonomo> mes_;
    TContabilizacaoMGR contabilizacao_;
};

}  // namespace pm
