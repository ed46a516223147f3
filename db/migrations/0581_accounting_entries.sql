-- The accounting entries of the suite's accounting module, per company and key: the date, the
-- standard chart (BDCODPLAPADRAO) and history plan (BDCODHIST) they follow, the debit and credit
-- accounts, the history code and complement, the amount and the transaction that posted them.
-- The payroll reads them to show what an invoice posted (TOL_KPXF_EMP_NF).
CREATE TABLE KQMB_EMPRESAS_TLAN (
    BDCODEMP       INTEGER NOT NULL,
    BDCHAVE        INTEGER NOT NULL,
    BDDATA         DATE,
    BDCODPLAPADRAO INTEGER,
    BDCODHIST      INTEGER,
    BDDEBITO       VARCHAR(30),
    BDCREDITO      VARCHAR(30),
    BDCODTPHI      INTEGER,
    BDVALOR        NUMERIC(18,4),
    BDCOMPL        VARCHAR(500),
    BDTRANSACAO    INTEGER,
    PRIMARY KEY (BDCODEMP, BDCHAVE)
);
