-- The company's monthly gross revenue under the payroll relief (Lei 12.546/2011): the whole
-- revenue and the share from the relieved activities, from which the employer's contribution on
-- the payroll is made proportional.
CREATE TABLE KPX_EMP_TRECEITA_PBM (
    BDCODEMP             INTEGER NOT NULL,
    BDREFRECEITA         INTEGER NOT NULL,
    BDRECEITATOTAL       NUMERIC(18,4) NOT NULL,
    BDRECEITADESONERADA  NUMERIC(18,4) NOT NULL,
    PRIMARY KEY (BDCODEMP, BDREFRECEITA)
);
