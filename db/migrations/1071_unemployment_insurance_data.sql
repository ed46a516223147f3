-- What the unemployment-insurance request of a dismissed employee declares, per employee and the
-- competence of the termination: the salaries of the three months before the dismissal (the last,
-- the one before it and the third), printed again on the termination receipt.
CREATE TABLE KPXF_EMP_TSEGURODESEMPREGO (
    BDCODEMP     INTEGER NOT NULL,
    BDCODCOL     INTEGER NOT NULL,
    BDREFSD      INTEGER NOT NULL,  -- YYYYMM of the termination
    BDSALULT     NUMERIC(18,4) DEFAULT 0 NOT NULL,
    BDSALPENULT  NUMERIC(18,4) DEFAULT 0 NOT NULL,
    BDSALANTPEN  NUMERIC(18,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_KPXF_EMP_TSEGURODESEMPREGO PRIMARY KEY (BDCODEMP, BDCODCOL, BDREFSD),
    CONSTRAINT CK_KPXF_SEGDESEMPREGO_SAL CHECK (BDSALULT >= 0 AND BDSALPENULT >= 0 AND BDSALANTPEN >= 0)
);
