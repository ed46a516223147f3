-- The intermittent payroll per call (contract): the hours the call was worked (empty: its days of
-- service times the worker's daily hours); the call's own entries; and, in the stored payroll, the
-- taxable income and alimony its IRRF was taken on, so that the other calls paid in the same month
-- withhold only the difference, the 13th salary taxed apart the same way.
ALTER TABLE KPX_EMP_TINTERMITENTE ADD BDHORASTI NUMERIC(18,4);

CREATE TABLE KPX_BASE_TPLA_TCONTRATO (
    BDCODEMP     INTEGER NOT NULL,
    BDCODCOL     INTEGER NOT NULL,
    BDCODCONTTI  INTEGER NOT NULL,
    BDCODVER     INTEGER NOT NULL,
    BDREFLANC    NUMERIC(18,4),
    BDVALLANC    NUMERIC(18,4),
    PRIMARY KEY (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODVER)
);

ALTER TABLE KPXF_EMP_TFOLHAINT ADD BDRENDIRFN NUMERIC(18,4);
ALTER TABLE KPXF_EMP_TFOLHAINT ADD BDPENSAOFN NUMERIC(18,4);
ALTER TABLE KPXF_EMP_TFOLHAINT ADD BDRENDIR13FN NUMERIC(18,4);

CREATE INDEX KPXF_EMP_TFOLHAINT_PGTO ON KPXF_EMP_TFOLHAINT (BDCODEMP, BDCODCOL, BDDATAPGTOFN);
