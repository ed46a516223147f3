-- Which union contribution a deduction verba withholds, for the payroll follow-up's union lines:
-- 0 none, 1 union contribution, 2 confederative contribution, 3 union monthly fee, 4 assistance
-- fee, 5 salary reversal, 6 employer subsidy, 7 spouse subsidy.
ALTER TABLE KPX_BASE_TVERBAS ADD BDTIPOSINDVER INTEGER DEFAULT 0;

-- Social-security amounts a company compensates in the guide of a competence (paid in excess or
-- unduly before), one row per entry.
CREATE TABLE KPXF_EMP_TCOMPENSACAO_GPS (
    BDCODEMP         INTEGER NOT NULL,
    BDREFGPS         INTEGER NOT NULL,
    BDSEQUENCIA      INTEGER NOT NULL,
    BDVALCOMPENSACAO NUMERIC(18,4) NOT NULL,
    BDDESCRICAO      VARCHAR(100),
    CONSTRAINT PK_KPXF_EMP_TCOMPENSACAO_GPS PRIMARY KEY (BDCODEMP, BDREFGPS, BDSEQUENCIA)
);
