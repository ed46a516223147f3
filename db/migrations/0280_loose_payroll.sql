-- The loose payroll: a type may be switched off without losing the payrolls calculated under it;
-- its stored header keeps the taxable income and the alimony its IRRF was taken on, so that the
-- other payrolls paid in the same month (or, for profit sharing, in the same year) withhold only
-- the difference.
ALTER TABLE KPX_BASE_TTIPOCALCAVUL ADD BDATIVO VARCHAR(5) DEFAULT 'TRUE';
ALTER TABLE KPXF_EMP_TFOLHAAVULSA ADD BDRENDIRFA NUMERIC(18,4);
ALTER TABLE KPXF_EMP_TFOLHAAVULSA ADD BDPENSAOFA NUMERIC(18,4);

-- The date from which a company's payroll (system 2) is posted to the accounting.
CREATE TABLE TINICIO_CONTABILIZACAO (
    BDCODEMP INTEGER NOT NULL,
    BDCODSIS INTEGER NOT NULL,
    BDDATA   DATE NOT NULL,
    PRIMARY KEY (BDCODEMP, BDCODSIS)
);

CREATE INDEX KPXF_EMP_TFOLHAAVULSA_REF ON KPXF_EMP_TFOLHAAVULSA (BDCODEMP, BDCODCOL, BDREF);
