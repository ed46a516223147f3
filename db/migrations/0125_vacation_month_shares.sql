-- The share of a stored vacation in each competence its days fall in: the month's payroll pays
-- it in the INSS of the competence and deducts the INSS the vacation already withheld.
CREATE TABLE KPXF_EMP_TFERIASMES (
    BDCODEMP        INTEGER NOT NULL,
    BDCODCOL        INTEGER NOT NULL,
    BDINIPERAQUISFE DATE NOT NULL,
    BDCODFE         INTEGER NOT NULL,
    BDREFFE         INTEGER NOT NULL,
    BDDIASFE        NUMERIC(18,4),
    BDVALFERFE      NUMERIC(18,4),
    BDVALMEDFE      NUMERIC(18,4),
    BDVALTERCOFE    NUMERIC(18,4),
    BDBINSSFE       NUMERIC(18,4),
    BDINSSFE        NUMERIC(18,4),
    PRIMARY KEY (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE)
);

CREATE INDEX IX_KPXF_EMP_TFERIASMES_REF ON KPXF_EMP_TFERIASMES (BDCODEMP, BDREFFE);
