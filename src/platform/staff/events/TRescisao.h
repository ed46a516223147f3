/*
 * Gives typed access to the columns of one termination through a cursor it does not own. No value
 * is kept here: a getter looks its column up by name when called, so its answer follows the row
 * the cursor is on. TRescisaoMGR inherits this class and passes itself as the cursor, so one of
 * its selections has to find a row before the getters are used.
 */
#pragma once
#include <string>

#include "platform/dao/TDAOFactory.h"

namespace pm {

// The current termination of a TRescisaoMGR: the termination itself (KPX_EMP_TRESCISAO) and its
// reason's data (KPX_BASE_TPREPRESC).
class TRescisao {
public:
    explicit TRescisao(TDAOFactory& cursor) : cursor_(&cursor) {}

    int GetCODEMP() const { return Int("BDCODEMP"); }
    int GetCODCOL() const { return Int("BDCODCOL"); }
    int GetCODPRES() const { return Int("BDCODPRES"); }
    TDateTime_VEK GetDATARESCISAO() const { return Date("BDDATARESCISAO"); }
    int GetREFRESCISAO() const { return Int("BDREFRESCISAO"); }
    TDateTime_VEK GetDATAPAGRESCISAO() const { return Date("BDDATAPAGRESCISAO"); }
    int GetREFPAGRESCISAO() const { return Int("BDREFPAGRESCISAO"); }
    TDateTime_VEK GetDATANOTIF() const { return Date("BDDATANOTIF"); }
    TDateTime_VEK GetDATAAVPREVIO() const { return Date("BDDATAAVPREVIO"); }
    int GetTIPOAVPREV() const { return Int("BDTIPOAVPREV"); }
    TDateTime_VEK GetPROJECAOAVISO() const { return Date("BDPROJECAOAVISO"); }
    int GetREFPROJECAOAVISO() const { return Int("BDREFPROJECAOAVISO"); }
    TDateTime_VEK GetDATAPAGGRFC() const { return Date("BDDATAPAGGRFC"); }
    Currency GetSALDOFGTS() const { return Money("BDSALDOFGTS"); }
    Currency GetBASEMULTAFGTS() const { return Money("BDBASEMULTAFGTS"); }
    // Tells an empty base from a stored zero, which the Currency of GetBASEMULTAFGTS cannot
    // express by itself.
    bool BASEMULTAFGTSIsNull() const { return cursor_->FN("BDBASEMULTAFGTS").IsNull(); }
    int GetORIGEMVALFGTS() const { return Int("BDORIGEMVALFGTS"); }
    bool GetCALCFGTSMESANT_Bool() const { return cursor_->FN("BDCALCFGTSMESANT").AsFlag(); }

    // Of the reason.
    std::string GetDESCPRES() const { return cursor_->FN("BDDESCPRES").AsString(); }
    // The reason's columns come from a left join on BDCODPRES, so they are null when the
    // termination's code matches no reason.
    int GetCODMOTESRESC() const { return Int("BDCODMOTESRESC"); }
    int GetGRRFPRES() const { return Int("BDGRRFPRES"); }
    Currency GetPERCMULTAFGTS() const { return Money("BDPERCMULTAFGTS"); }
    Currency GetPERCMULTAFGTSCS() const { return Money("BDPERCMULTAFGTSCS"); }

    // Written while the manager edits the row.
    void SetSALDOFGTS(Currency value) { cursor_->FN("BDSALDOFGTS").SetAsCurrency(value); }
    void SetBASEMULTAFGTS(Currency value) { cursor_->FN("BDBASEMULTAFGTS").SetAsCurrency(value); }
    void SetORIGEMVALFGTS(int origin) { cursor_->FN("BDORIGEMVALFGTS").SetAsInteger(origin); }

private:
    int Int(const char* column) const { return cursor_->FN(column).AsInteger(); }
    TDateTime_VEK Date(const char* column) const { return cursor_->FN(column).AsDate(); }
    Currency Money(const char* column) const { return cursor_->FN(column).AsCurrency(); }

    // Not owned; in TRescisaoMGR it points at the manager itself.
    TDAOFactory* cursor_;
};

}  // namespace pm
