-- The pictures a pay slip can print, as PNG bytes: the employee's photo (beside the images of
-- his documents, one column per kind), the company's logo, and the logo of the accounting office
-- that keeps the payrolls (the office of the smallest code).
CREATE TABLE KPX_EMP_TCOLCON_IMG (
    BDCODEMP         INTEGER NOT NULL,
    BDCODCOL         INTEGER NOT NULL,
    BDFOTOCOL_IMG    BLOB SUB_TYPE 0,
    BDCPF_IMG        BLOB SUB_TYPE 0,
    BDRG_IMG         BLOB SUB_TYPE 0,
    BDPIS_IMG        BLOB SUB_TYPE 0,
    BDTITELEITOR_IMG BLOB SUB_TYPE 0,
    BDCNH_IMG        BLOB SUB_TYPE 0,
    BDCTPS_IMG       BLOB SUB_TYPE 0,
    CONSTRAINT PK_KPX_EMP_TCOLCON_IMG PRIMARY KEY (BDCODEMP, BDCODCOL)
);

ALTER TABLE TEMPRESAS ADD BDLOGOEMP BLOB SUB_TYPE 0;

CREATE TABLE KPX_BASE_TESCRITORIO (
    BDCODESC  INTEGER NOT NULL,
    BDNOMESC  VARCHAR(150),
    BDLOGOESC BLOB SUB_TYPE 0,
    CONSTRAINT PK_KPX_BASE_TESCRITORIO PRIMARY KEY (BDCODESC)
);
