#pragma once
#include <vector>

namespace pm {

class Transaction;
struct TTabelaCargaINSS;
struct TTabelaCargaIR;
struct TTabelaCargaIRRedutor;
struct TTabelaCargaSF;
struct TTabelaCargaSalarioMinimo;
struct TTabelaCargaSelic;

// The statutory tables of the download and of the export, per kind, in the caller's transaction
// (the caller writes a whole run of competences, with its audit entry, in one). `codigo` is the
// table that receives them: the INSS table, the IR table (also for its reduction) or the Selic
// index; the salário-família and the minimum wage have none.
//
// Whether the competence is stored: the INSS competence row, the IR row for all calculation
// kinds (kind 0), the reduction of the IR table, the salário-família competence, the minimum
// wage or the Selic rate of the month.
bool ExisteTabelaCarga(Transaction& t, int codigo, const TTabelaCargaINSS& tabela);
bool ExisteTabelaCarga(Transaction& t, int codigo, const TTabelaCargaIR& tabela);
bool ExisteTabelaCarga(Transaction& t, int codigo, const TTabelaCargaIRRedutor& tabela);
bool ExisteTabelaCarga(Transaction& t, int codigo, const TTabelaCargaSF& tabela);
bool ExisteTabelaCarga(Transaction& t, int codigo, const TTabelaCargaSalarioMinimo& tabela);
bool ExisteTabelaCarga(Transaction& t, int codigo, const TTabelaCargaSelic& tabela);

// Writes the competence whole, replacing what was stored for it: its bands all go and the new
// ones take the orders 1, 2 ... (the IR's exempt band from 0 is not stored). An IR row keeps its
// competence code and a reduction its code and the calculation kinds the person chose (a new
// reduction gets the default kinds 0, 1, 2, 3, 4, 5, 6, 15, 16); a salário-família competence keeps
// its competence row, written again by the table's triggers with its first band.
void GravaTabelaCarga(Transaction& t, int codigo, const TTabelaCargaINSS& tabela);
void GravaTabelaCarga(Transaction& t, int codigo, const TTabelaCargaIR& tabela);
void GravaTabelaCarga(Transaction& t, int codigo, const TTabelaCargaIRRedutor& tabela);
void GravaTabelaCarga(Transaction& t, int codigo, const TTabelaCargaSF& tabela);
void GravaTabelaCarga(Transaction& t, int codigo, const TTabelaCargaSalarioMinimo& tabela);
void GravaTabelaCarga(Transaction& t, int codigo, const TTabelaCargaSelic& tabela);

// The stored tables of a kind, by competence, as the services publish them (for the export).
void LeTabelasCarga(Transaction& t, int codigo, std::vector<TTabelaCargaINSS>& tabelas);
void LeTabelasCarga(Transaction& t, int codigo, std::vector<TTabelaCargaIR>& tabelas);
void LeTabelasCarga(Transaction& t, int codigo, std::vector<TTabelaCargaIRRedutor>& tabelas);
void LeTabelasCarga(Transaction& t, int codigo, std::vector<TTabelaCargaSF>& tabelas);
void LeTabelasCarga(Transaction& t, int codigo, std::vector<TTabelaCargaSalarioMinimo>& tabelas);
void LeTabelasCarga(Transaction& t, int codigo, std::vector<TTabelaCargaSelic>& tabelas);

}  // namespace pm
