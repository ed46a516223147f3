#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

// A pay item marked for the averages, with what averaging it needs of its register.
struct TVerbaMedia {
    int codigo = 0;
    std::string descricao, descricaoReduzida, classificacao;
    int ordem = 0;
    Currency percentualHE;  // BDHEVER: 50 for overtime at 50 %; 0 for an item paid by amount
    bool mediaFerias = false;  // BDMEDIAFERVER
    bool media13 = false;      // BDMEDIA13VER
};

// One stored normal-payroll row of a marked pay item.
struct TLancamentoMedia {
    int anoMes = 0;
    int codigo = 0;
    Currency referencia, referenciaAuxiliar, valor;
};

// What the averages of one employee are computed from.
struct TEntradaMedias {
    int empresa = 0, colaborador = 0;
    int tipoColaborador = 0;  // BDTIPOCOL: 0 monthly, 1 daily, 2 hourly, 3 commission, 4 special hourly
    TDateTime_VEK admissao;
    Currency salarioMensal;  // the salary in force, a month of it
    Currency horasMensais;   // the contract's monthly hours (220 when not given)
    Currency adicionalNoturno;  // percent: 20 for 20 %
    std::map<int, Currency> salarioHoraEspecial;  // special hourly salaries, by pay item
    std::map<int, TVerbaMedia> verbas;
    std::vector<TLancamentoMedia> lancamentos;
    std::set<int> mesesComFolha;  // YYYYMM with a stored normal payroll
};

}  // namespace pm
