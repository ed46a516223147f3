#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/staff/events/TDadosSituacao.h"
#include "platform/staff/events/TPrimeirosDiasAfastamento.h"

namespace pm {

class DbContext;
class Transaction;

// The situations (leaves) of one employee behind the situation entry: loads the one of a
// competence, proposes the situation's start, end and days from what is typed and the rules of its
// kind, checks an entry and stores or removes it, each write in the caller's transaction.
class TManutencaoSituacao {
public:
    // A kind of situation (KPX_BASE_TPREPSIT) with the rule in force on a date.
    struct TTipo {
        std::string descricao;
        int grupo = 0;
        bool suspensao = false;
        int carencia = 0;  // waiting days before the situation itself starts
    };
    // An earlier leave of the same disease the entry may extend.
    struct TDecorrencia {
        TDateTime_VEK dataIniSefip;
        TDateTime_VEK dataIniAtestado;
        int diasAtestado = 0;
        TDateTime_VEK dataFimAtestado;
        int codSit = 0;
        std::string descSit;
        int codDoe = 0;
        TDateTime_VEK dataIniAfast;
        int diasAfast = 0;
        TAfastamento afastamento;  // its days, of which the employer paid the first
    };
    // A new leave of the same disease within this many days of the end of the former one extends it
    // (Decreto 3.048/1999, art. 75, § 3).
    static constexpr int kDiasDecorrencia = 60;
    static constexpr int kVerbaSuspensao = 371;
    // A suspension of the emergency programme starts on 01/04/2020 at the earliest and lasts
    // 10 days at least (MP 936/2020, art. 8).
    static constexpr int kDiasMinimosSuspensao = 10;
    static constexpr const char* kSuspensaoAntesDoPrograma = "Data inicial não pode ser anterior a 01/04/2020";
    static constexpr const char* kSuspensaoCurta =
        "De acordo com o ^Art.8° da ^MP 936/2020, a suspensão do contrato de trabalho a suspensão do contrato de "
        "trabalho deverá ter o período maior ou igual a 10 dias.";
    static TDateTime_VEK InicioSuspensao() { return TDateTime_VEK::FromYmd(2020, 4, 1); }

    TManutencaoSituacao(DbContext& db, int empresa, int colaborador);

    // Loads the employee's situation touching the competence (YYYYMM), the latest started when
    // several do; false when there is none (a new one is then entered).
    bool CarregaSituacao(int competencia, TDadosSituacao& dados);
    // The situation being edited was stored: what was loaded, or a stored one whose start was typed.
    bool ExisteSit() const { return carregada_.has_value(); }
    const std::optional<TDadosSituacao>& Carregada() const { return carregada_; }
    // Loads the stored situation started on the date (the consult's choice); false, keeping what was
    // loaded, when there is none.
    bool CarregaInicio(const TDateTime_VEK& iniSefip, TDadosSituacao& dados);
    // Forgets what was loaded: the next store is a new situation.
    void Clear() { carregada_.reset(); }

    std::optional<TTipo> Tipo(int codSit, const TDateTime_VEK& data) const;

    // The start was left: the situation's own start after the waiting days, and the end from the days.
    void DataIniSefipExit(TDadosSituacao& dados) const;
    // The leave was marked as arising from the earlier ones of its disease, or no longer, or its
    // disease changed: the situation's own start after what they left of the waiting days, or
    // after all of them.
    void AfastDecorrenteChange(TDadosSituacao& dados) const;
    // The days were left: the end they give (none without days).
    void DiasSitExit(TDadosSituacao& dados) const;
    // The end was left: the days it gives (none without an end).
    void DataFimSitExit(TDadosSituacao& dados) const;
    // The certificate's and the INSS leave's days, from their start and end or their start and days.
    static void Periodo(const TDateTime_VEK& inicio, TDateTime_VEK& fim, int& dias, bool pelosDias);

    // Every check the entry fails, in Portuguese; none: it may be stored. `codSusp` above 0: the
    // situation suspends the contract.
    std::vector<std::string> EstaTudoOk(const TDadosSituacao& dados, int codSusp) const;

    // Stores the entry (a new one, or the one loaded, whose start may have changed) with the
    // interruption of a vacation it starts in.
    void Grava(Transaction& t, const TDadosSituacao& dados);
    // The earlier leaves of the same disease the entry may extend, latest first.
    std::vector<TDecorrencia> Decorrencias(const TDadosSituacao& dados) const;
    // The record of the earlier leaves the stored situation arises from: those the entry lists
    // when it is marked so, none when it is not. Rows follow their situations (moved, deleted).
    void GravaDecorrencia(Transaction& t, const TDadosSituacao& dados) const;

    // The stored situation already enables pay item 371 from its start.
    bool TemVerbaSuspensao() const;
    // Pay item 371 (the compensatory allowance of a suspension) enabled for the situation's period:
    // moved with the period when the stored situation had it, else enabled when `habilita`.
    void GravaVerbaSuspensao(Transaction& t, const TDadosSituacao& dados, bool habilita);

    // Why the loaded situation may not be changed or removed by the user: a posting lock on one of
    // its dates; empty when none.
    std::string ValidaBloqueio(int usuario) const;

    // Removes the employee's situation started on `iniSefip` (ending on `fim`) with what it made:
    // the intermittent calls it generated in its period, the vacation interruption it caused and
    // the pay item 371 enabled for exactly its period.
    static void Exclui(Transaction& t, int empresa, int colaborador, const TDateTime_VEK& iniSefip,
                       const TDateTime_VEK& fim);

private:
    std::vector<TDecorrencia> LeDecorrencias(Transaction& t, const TDadosSituacao& dados) const;
    // The situation's own start the entry proposes: after the waiting days of its kind, or after
    // what the leaves it arises from left of them (TPrimeirosDiasAfastamento).
    TDateTime_VEK InicioDaSituacao(const TDadosSituacao& dados) const;
    bool Carrega(const std::string& condicao, const std::vector<TDateTime_VEK>& datas, TDadosSituacao& dados);

    DbContext& db_;
    int empresa_ = 0;
    int colaborador_ = 0;
    std::optional<TDadosSituacao> carregada_;
};

}  // namespace pm
