#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec4 vertex;
in vec4 color;
in float size;
uniform mat4 mvp;
out vec4 vColor;

void main()
{
    gl_Position = mvp * vertex;
    gl_PointSize = size;
    vColor = color;
}
