<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="tiles" tilewidth="16" tileheight="16" tilecount="8" columns="4">
 <image source="tiles.png" width="64" height="32"/>
 <tile id="0">
  <properties>
   <property name="isMove" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="cover" value="1"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="robo_type" type="int" value="3"/>
   <property name="note">two
lines</property>
  </properties>
 </tile>
</tileset>
