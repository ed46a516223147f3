#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/paycontrols/medias/TGrupoSituacao.h"
#include "platform/paycontrols/medias/TTipoCalculoPeriodo.h"
#include "platform/paycontrols/medias/TVerbasPeriodo.h"

namespace pm {

// One averaging period of an employee: its months, the values of the averaged pay items in
// each, and their averages. No union keeps averages rules, so the union getters answer the
// legal rule: the months of the statute, no range, amounts averaged.
class TPeriodo {
public:
    TTipoCalculoPeriodo TipoCalculoPeriodo = TTipoCalculoPeriodo::tcpTodos;
    bool MaiorPeriodo = true;  // one period per kind: each is the greatest of its kind
    int CodSit = 0;
    std::string DescSit;
    TGrupoSituacao GrupoSituacao = TGrupoSituacao::gpsOutras;
    int CodItemSind = 0;
    bool ConvHoras = false;
    bool AtuDSRHE = false;
    int CodIndice = 0;
    Currency BaseMediasHE;  // the base the overtime rates were taken on: the monthly salary

    // Each averaged pay item with its average: referencia, auxiliary reference and amount.
    std::vector<TVerbaCalc> VerbasMedias;
    std::vector<TVerbasPeriodo> Meses;

    int GetCodTipoMediaSind() const { return 0; }
    std::string GetDescTipoMediaSind() const;
    int GetMesesMediaSind() const { return mesesLegais_; }
    int GetRangeSind() const { return 0; }
    int GetTipoFaixaMediaSind() const { return 0; }
    int GetTipoMediaFeriasSind() const { return 0; }
    int GetPlanoMediasSind() const { return 0; }
    std::string GetDescPlanoMediasSind() const { return {}; }
    int GetCampoCalcVerbasMediaSind() const { return 2; }  // the amount is averaged
    int GetDivisao() const { return divisao_; }
    const TDateTime_VEK& GetDataInicio() const { return inicio_; }
    const TDateTime_VEK& GetDataFinal() const { return fim_; }

    int CountAnoMes() const { return static_cast<int>(Meses.size()); }
    const TVerbasPeriodo& GetAnoMesIndex(int i) const { return Meses.at(static_cast<size_t>(i)); }
    bool TemMesesComCalculo() const;
    // The average paid for the period: the sum of its items' averages as they are printed, each its
    // own total over the months divided once, to cents half up.
    Currency GetSomaVerbas() const { return soma_; }
    // The undivided sum of the period's items, overtime hours at the current rate.
    Currency GetTotalVerbas() const { return total_; }
    bool GetEhVerbaParaExcluirMedias(int codigo) const { return excluidas_.count(codigo) > 0; }
    // The overtime rate the item was averaged at (hours x rate); 0 for an item by amount.
    Currency SalHoraHERelMedias(int codigo) const;
    const TVerbaCalc* GetVerbaMedia(int codigo) const;

private:
    friend class TMedias;
    TDateTime_VEK inicio_, fim_;
    int divisao_ = 0;
    int mesesLegais_ = 12;
    Currency soma_, total_;
    std::map<int, Currency> salHoraHE_;
    std::set<int> excluidas_;
};

}  // namespace pm
