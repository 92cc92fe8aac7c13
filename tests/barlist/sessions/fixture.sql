Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 3);
Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1);
Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '3', 'Bodega', 1, 0);
Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '4', 'Casa', 0, 1);
Insert Into Items (Tipo,Codigo,Nombre,Unidad,PesoUnitario,Calidad,Longitud,Ancho,Mostrar) Values ('PS','9000001','ALAMBRE PRUEBA','KG',1,'A37',50,25,-1), ('PS','9000002','SEPARADOR PRUEBA','UND',0.5,'',Null,Null,-1);
